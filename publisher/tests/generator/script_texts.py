"""Words of several scripts for generated publications, and sentences made
of them with a seeded random source.

Each script has a list of ordinary words of a maintenance text and the way
its sentences are joined: with blanks, or without them (Chinese, Japanese).
"latin" keeps to the letters of Windows-1252 (accents of French, Spanish,
German, Nordic languages); "latinext" has the Latin letters beyond it.
"""

WORDS = {
    "latin": (
        "vérifiez contrôle pièce démontez élément façade naïve forêt crème où "
        "prüfen größe schließen öffnung ausrüstung über straße mutter schlüssel ähnlich "
        "señal tensión válvula año niño cañería montaje junta eléctrico presión "
        "smørbrød ærø blåbær øvre både ålesund "
        "unit cover screw plate check remove install clean").split(),
    "latinext": (
        "łącznik śruba zdjąć przewód źródło "
        "přívod šroub ředění těsnění kryt "
        "győr hőmérséklet csavarhúzó "
        "şasiu ţeavă ğüç đuro ŧest").split(),
    "greek": (
        "έλεγχος μονάδα καλώδιο βίδα κάλυμμα πλάκα ρύθμιση ασφάλεια λειτουργία "
        "τροφοδοσία αφαιρέστε τοποθετήστε ελέγξτε προσεκτικά ηλεκτρικό σύστημα πίεση "
        "θερμοκρασία προϊόν ΐ ϋπό ώρα ύψος").split(),
    "cyrillic": (
        "проверьте блок крышка винт пластина питание система давление температура "
        "осторожно снимите установите ёмкость щиток жгут подъём гайка ключ "
        "очистите замените затяните").split(),
    "japanese": (
        "点検 カバー ネジ を 取り外す 取り付ける 電源 確認 してください 圧力 温度 "
        "システム 部品 ユニット 注意 清掃 交換 ボルト 締め付け ます は の に").split(),
    "chinese": (
        "检查 盖板 螺钉 拆下 安装 电源 系统 压力 温度 部件 单元 注意 清洁 更换 "
        "螺栓 拧紧 确认 的 在 和").split(),
    "korean": (
        "점검 덮개 나사 분리 설치 전원 시스템 압력 온도 부품 장치 주의 청소 교체 "
        "볼트 조이십시오 확인하십시오 하십시오").split(),
    "arabic": (
        "افحص الغطاء البرغي أزل ركب مصدر الطاقة النظام الضغط درجة الحرارة القطعة "
        "الوحدة تحذير نظف استبدل شد تأكد").split(),
    "hebrew": (
        "בדוק את המכסה הבורג הסר התקן ספק הכוח המערכת לחץ טמפרטורה חלק היחידה "
        "זהירות נקה החלף הדק ודא").split(),
    "devanagari": (
        "जाँच करें कवर पेंच हटाएँ लगाएँ बिजली प्रणाली दबाव तापमान पुर्जा इकाई "
        "सावधानी साफ़ बदलें कसें सुनिश्चित").split(),
    # Thai leaves no blanks between words, only between phrases: each entry
    # is a phrase.
    "thai": (
        "ตรวจสอบฝาครอบ ถอดสกรู ติดตั้งแผ่น แหล่งจ่ายไฟ ระบบ ความดัน อุณหภูมิ "
        "ชิ้นส่วน หน่วย ข้อควรระวัง ทำความสะอาด เปลี่ยน ขันให้แน่น ยืนยัน").split(),
}

# Scripts whose sentences have no blanks between words, and their full stop.
UNSPACED = {"japanese": "。", "chinese": "。"}
FULL_STOP = {"arabic": ".", "hebrew": ".", "korean": ".", "greek": ".", "cyrillic": ".", "devanagari": "।",
             "thai": ""}

SCRIPTS = tuple(WORDS)


def words(rnd, script, count):
    """count words of script, joined as the script joins them."""
    chosen = [rnd.choice(WORDS[script]) for _ in range(count)]
    return ("" if script in UNSPACED else " ").join(chosen)


def sentence(rnd, script, low=3, high=12):
    """A sentence of script: a capital first letter where the script has
    one, its full stop at the end."""
    text = words(rnd, script, rnd.randint(low, high))
    if script not in UNSPACED and script not in FULL_STOP:
        text = text[:1].upper() + text[1:]
    return text + UNSPACED.get(script, FULL_STOP.get(script, "."))
