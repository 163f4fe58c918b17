// The stop-word lists of the language detector.
#include <cwctype>
#include <span>

#include "fundel/strings.h"
#include "helpers/language.h"
#include "xml/node.h"

namespace pressel_stop_words {
// Entries may be in mixed case, such as "Mutter", because both users of the lists lower them
// first. Umlauts are written as escapes, so the encoding of the source does not matter. An entry
// must not contain a character that oIsSeparator accepts, since words cut from running text could
// then never match it.
const wchar_t* const kWordsDE[] = {
    L"die", L"und", L"der", L"in", L"sie", L"zu", L"das", L"den", L"ich", L"von", L"sich", L"nicht", L"er",
    L"mit", L"auf", L"es", L"ist", L"ein", L"des", L"eine", L"dem", L"als", L"im", L"f\u00FCr", L"an",
    L"auch", L"war", L"wie", L"dass", L"so", L"aus", L"aber", L"nach", L"werden", L"oder", L"bei", L"einer",
    L"noch", L"um", L"einen", L"nur", L"wir", L"hatte", L"sind", L"wird", L"wenn", L"durch", L"was", L"du",
    L"\u00FCber", L"einem", L"ihr", L"sein", L"hat", L"man", L"vor", L"mir", L"dann", L"zur", L"zum", L"mich",
    L"kann", L"diese", L"haben", L"ihm", L"am", L"da", L"ihn", L"ihre", L"seine", L"doch", L"mehr", L"wieder",
    L"da\u00DF", L"dieser", L"hier", L"schon", L"k\u00F6nnen", L"immer", L"wurde", L"uns", L"bis", L"eines",
    L"unter", L"waren", L"habe", L"ja", L"keine", L"denn", L"alle", L"vom", L"etwas", L"sehr", L"jetzt",
    L"seiner", L"sagte", L"selbst", L"zeit", L"konnte", L"damit", L"anderen", L"w\u00FCrde", L"meine",
    L"ihrer", L"zwischen", L"alles", L"ihnen", L"ohne", L"nun", L"ganz", L"also", L"ihren", L"seinen",
    L"nichts", L"diesem", L"sondern", L"zwei", L"gut", L"weil", L"menschen", L"dabei", L"mein", L"dieses",
    L"leben", L"ob", L"w\u00E4hrend", L"mal", L"gegen", L"dich", L"wo", L"seinem", L"ab", L"einmal", L"dir",
    L"dies", L"muss", L"gibt", L"wollte", L"sah", L"viel", L"frau", L"h\u00E4tte", L"andere", L"lassen",
    L"bin", L"augen", L"hatten", L"mann", L"sollte", L"w\u00E4re", L"sei", L"erst", L"wurden", L"diesen",
    L"kein", L"machen", L"m\u00FCssen", L"ihrem", L"dazu", L"vielleicht", L"soll", L"hand", L"jedoch",
    L"bereits", L"beiden", L"beim", L"welche", L"dort", L"geht", L"zur\u00FCck", L"ins", L"kam", L"will",
    L"gerade", L"weiter", L"sehen", L"weg", L"heute", L"ging", L"kopf", L"sowie", L"drei", L"ersten", L"wohl",
    L"darauf", L"gar", L"wei\u00DF", L"gab", L"gewesen", L"wissen", L"stand", L"denen", L"welt", L"kommt",
    L"frage", L"hahre", L"einfach", L"hast", L"sagen", L"recht", L"blick", L"fragte", L"kommen", L"nie",
    L"viele", L"seit", L"davon", L"etwa", L"macht", L"lange", L"worden", L"lie\u00DF", L"allem", L"tun",
    L"zwar", L"wer", L"deren", L"neben", L"gehen", L"jahren", L"k\u00F6nnte", L"wirklich", L"meinen",
    L"Mutter", L"musste", L"warum", L"Seite", L"hin", L"gro\u00DFen", L"fast", L"arbeit", L"wenig",
    L"daf\u00FCr", L"ende", L"nein", L"Tag", L"allerdings", L"neue", L"einige", L"sp\u00E4ter", L"meiner",
    L"hinter", L"fall", L"genau", L"allen", L"gesicht", L"teil", L"zusammen", L"Art", L"gleich", L"finden",
    L"stehen", L"jeder", L"wollen", L"vater", L"oft",
};
// A word may stand in several lists and then counts for each of those languages: "in" is also in
// the German, Italian and Dutch lists.
const wchar_t* const kWordsEN[] = {
    L"the", L"of", L"and", L"to", L"a", L"in", L"that", L"is", L"for", L"i", L"it", L"was", L"as", L"not",
    L"with", L"he", L"on", L"you", L"be", L"his", L"this", L"by", L"or", L"are", L"at", L"her", L"from",
    L"she", L"had", L"but", L"have", L"an", L"they", L"we", L"were", L"one", L"all", L"can", L"which",
    L"their", L"my", L"if", L"what", L"do", L"there", L"when", L"would", L"him", L"so", L"more", L"me",
    L"will", L"been", L"out", L"up", L"about", L"who", L"has", L"no", L"into", L"time", L"other", L"them",
    L"your", L"said", L"could", L"did", L"then", L"some", L"these", L"also", L"like", L"than", L"its", L"may",
    L"only", L"see", L"new", L"how", L"two", L"such", L"over", L"our", L"first", L"any", L"just", L"after",
    L"back", L"now", L"through", L"even", L"people", L"where", L"well", L"most", L"between", L"way",
    L"because", L"know", L"should", L"before", L"many", L"down", L"very", L"made", L"life", L"work", L"those",
    L"us", L"here", L"get", L"use", L"make", L"being", L"good", L"much", L"each", L"both", L"man", L"right",
    L"while", L"used", L"world", L"same", L"must", L"long", L"go", L"years", L"still", L"day", L"own",
    L"does", L"too", L"under", L"take", L"another", L"part", L"state", L"little", L"however", L"off",
    L"three", L"around", L"think", L"need", L"never", L"come", L"might", L"different", L"again", L"without",
    L"god", L"system", L"going", L"want", L"hand", L"social", L"during", L"place", L"thought", L"against",
    L"something", L"found", L"high", L"case", L"say", L"why", L"away", L"information", L"head", L"within",
    L"let", L"eyes", L"number", L"left", L"old", L"every", L"great", L"example", L"since", L"data", L"came",
    L"men", L"set", L"look", L"children", L"water", L"university", L"few", L"face", L"research", L"chapter",
    L"small", L"things", L"year", L"based", L"find", L"end", L"human", L"last", L"home", L"always", L"power",
    L"asked", L"figure", L"often", L"order", L"family", L"important", L"using", L"women", L"process",
    L"house", L"point", L"though", L"law", L"took", L"states", L"called", L"looked", L"second", L"public",
    L"given", L"got", L"help", L"once", L"body", L"until", L"change", L"put", L"development", L"went",
    L"room", L"group", L"next", L"general", L"love", L"am", L"form", L"side", L"following", L"give", L"large",
    L"less", L"told", L"better", L"knew", L"yet", L"table", L"control", L"upon", L"later", L"study",
    L"others", L"himself", L"school",
};
// "the" stands here and in the French list too, so it does not by itself separate English from
// those two; other words or the tie order in uResult decide.
const wchar_t* const kWordsES[] = {
    L"de", L"la", L"que", L"y", L"el", L"en", L"a", L"los", L"se", L"no", L"un", L"las", L"con", L"del",
    L"por", L"una", L"su", L"lo", L"para", L"es", L"al", L"como", L"m\u00E1s", L"o", L"me", L"le", L"pero",
    L"sus", L"hab\u00EDa", L"si", L"era", L"cuando", L"mi", L"sin", L"sobre", L"todo", L"qu\u00E9",
    L"\u00E9l", L"ya", L"ha", L"este", L"ser", L"ella", L"entre", L"te", L"esta", L"tambi\u00E9n", L"muy",
    L"yo", L"estaba", L"son", L"as\u00ED", L"dos", L"vez", L"hasta", L"nos", L"est\u00E1", L"fue", L"porque",
    L"puede", L"bien", L"desde", L"dijo", L"todos", L"vida", L"ni", L"tiempo", L"eso", L"e", L"tan", L"mismo",
    L"a\u00F1os", L"s\u00ED", L"parte", L"hay", L"cada", L"algo", L"ese", L"despu\u00E9s", L"ten\u00EDa",
    L"otro", L"uno", L"nada", L"tu", L"hacia", L"tiene", L"antes", L"hacer", L"siempre", L"donde", L"tanto",
    L"mientras", L"otra", L"solo", L"ahora", L"aunque", L"c\u00F3mo", L"d\u00EDa", L"esa", L"forma", L"casa",
    L"esto", L"momento", L"otros", L"han", L"poco", L"mucho", L"hombre", L"durante", L"hecho", L"menos",
    L"sido", L"s\u00F3lo", L"he", L"ellos", L"les", L"mundo", L"entonces", L"estado", L"lugar", L"ver",
    L"gran", L"sino", L"caso", L"ojos", L"pues", L"decir", L"trabajo", L"aqu\u00ED", L"Dios", L"hace",
    L"todas", L"tal", L"unos", L"mejor", L"nunca", L"hab\u00EDan", L"manera", L"tres", L"toda", L"cosas",
    L"mano", L"estos", L"cuenta", L"contra", L"mis", L"luego", L"personas", L"m\u00ED", L"padre",
    L"pod\u00EDa", L"sea", L"mayor", L"tener", L"cabeza", L"mujer", L"fuera", L"nuevo", L"poder", L"misma",
    L"lado", L"otras", L"pueden", L"all\u00ED", L"debe", L"adem\u00E1s", L"veces", L"estar", L"quien",
    L"eran", L"general", L"t\u00FA", L"primera", L"the", L"noche", L"estas", L"madre", L"casi", L"d\u00EDas",
    L"est\u00E1n", L"embargo", L"verdad", L"cual", L"cuerpo", L"tipo", L"aquel", L"algunos", L"cualquier",
    L"modo", L"ante", L"hizo", L"punto", L"historia", L"medio", L"nuestra", L"fin", L"se\u00F1or", L"haber",
    L"nuestro", L"dentro", L"persona", L"puerta", L"seg\u00FAn", L"bajo", L"a\u00FAn", L"hombres", L"s\u00E9",
    L"ejemplo", L"manos", L"voz", L"ello", L"derecho", L"dicho", L"nadie", L"social", L"incluso", L"sentido",
    L"dice", L"muchos", L"tienen", L"a\u00F1o", L"ciudad", L"relaci\u00F3n", L"va", L"usted", L"nosotros",
    L"palabras", L"iba", L"aquella", L"parece", L"sistema", L"estoy", L"posible", L"amor", L"tengo",
    L"frente", L"agua", L"tras", L"nueva", L"nombre", L"ley", L"gente", L"podr\u00EDa", L"estaban",
    L"pregunt\u00F3", L"alguna", L"sab\u00EDa", L"informaci\u00F3n", L"primer", L"quer\u00EDa",
    L"trav\u00E9s", L"realidad", L"familia", L"importante", L"tierra", L"dio",
};
// Elided forms keep their apostrophe, as in "l'" and "qu'", and match only when that form arrives
// as a word of its own.
const wchar_t* const kWordsFR[] = {
    L"de", L"la", L"et", L"le", L"\u00E0", L"l'", L"les", L"en", L"des", L"un", L"d'", L"il", L"que", L"une",
    L"est", L"du", L"dans", L"qui", L"pour", L"pas", L"je", L"qu'", L"elle", L"ne", L"au", L"ce", L"se",
    L"par", L"a", L"sur", L"plus", L"son", L"n'", L"s'", L"mais", L"avec", L"vous", L"on", L"c'",
    L"\u00E9tait", L"lui", L"nous", L"ou", L"sa", L"comme", L"avait", L"ses", L"tout", L"cette", L"si",
    L"sont", L"m\u00EAme", L"j'", L"\u00EAtre", L"me", L"y", L"bien", L"ils", L"aux", L"tu", L"leur", L"fait",
    L"ces", L"sans", L"ai", L"deux", L"peut", L"faire", L"o\u00F9", L"aussi", L"mon", L"ont",
    L"\u00E9t\u00E9", L"entre", L"dit", L"moi", L"autre", L"non", L"tous", L"temps", L"m'", L"encore",
    L"tr\u00E8s", L"apr\u00E8s", L"alors", L"autres", L"l\u00E0", L"ma", L"dont", L"quand", L"peu", L"sous",
    L"\u00E7a", L"vie", L"avoir", L"leurs", L"ainsi", L"fois", L"avant", L"cela", L"rien", L"vers", L"homme",
    L"toujours", L"puis", L"suis", L"dire", L"donc", L"toute", L"moins", L"monde", L"jamais", L"quelques",
    L"notre", L"voir", L"\u00E9taient", L"elles", L"depuis", L"mes", L"votre", L"contre", L"soit", L"grand",
    L"jusqu'", L"yeux", L"celui", L"toutes", L"cet", L"car", L"chez", L"t\u00EAte", L"cas", L"te", L"jour",
    L"trois", L"ans", L"faut", L"ici", L"chose", L"point", L"trop", L"celle", L"d\u00E9j\u00E0", L"fut",
    L"femme", L"petit", L"ni", L"va", L"p\u00E8re", L"moment", L"droit", L"main", L"avaient", L"devant",
    L"place", L"\u00E9tat", L"pays", L"quelque", L"comment", L"travail", L"personne", L"nos", L"chaque",
    L"ceux", L"pendant", L"doit", L"eux", L"partie", L"grande", L"corps", L"bon", L"m\u00E8re", L"sens",
    L"part", L"porte", L"aurait", L"histoire", L"premier", L"parce", L"avais", L"France", L"hommes",
    L"premi\u00E8re", L"pourquoi", L"beaucoup", L"dieu", L"effet", L"toi", L"tant", L"souvent",
    L"ann\u00E9es", L"ci", L"nouveau", L"jours", L"the", L"jeune", L"oui", L"quoi", L"pouvoir", L"question",
    L"plusieurs", L"ton", L"prendre", L"as", L"mort", L"c\u00F4t\u00E9", L"mal", L"fin", L"enfants",
    L"maison", L"serait", L"seul", L"nom", L"lieu", L"politique", L"voix", L"compte", L"\u00E9galement",
    L"selon", L"enfin", L"ville", L"seulement", L"c\u0153ur", L"mieux", L"air", L"eu", L"sais", L"exemple",
    L"avons", L"regard", L"enfant", L"petite", L"reste", L"savoir", L"sera", L"raison", L"fit", L"lorsque",
    L"maintenant", L"avez", L"coup", L"d\u00E8s", L"eau", L"ailleurs", L"fa\u00E7on", L"pr\u00E8s", L"terre",
    L"esprit", L"nouvelle", L"pouvait", L"nuit", L"besoin", L"ensemble", L"partir", L"art", L"certains",
};
const wchar_t* const kWordsIT[] = {
    L"di", L"e", L"che", L"la", L"il", L"a", L"in", L"non", L"un", L"per", L"del", L"\u00E8", L"si", L"le",
    L"l'", L"una", L"della", L"con", L"i", L"da", L"al", L"era", L"come", L"ma", L"pi\u00F9", L"dei", L"gli",
    L"o", L"nel", L"alla", L"se", L"lo", L"delle", L"sono", L"mi", L"anche", L"ha", L"cui", L"aveva",
    L"nella", L"sua", L"essere", L"dell'", L"dal", L"suo", L"questo", L"quando", L"ad", L"dalla", L"loro",
    L"ci", L"solo", L"perch\u00E9", L"lui", L"cos\u00EC", L"stato", L"sul", L"tra", L"ai", L"prima", L"ed",
    L"d'", L"ho", L"poi", L"su", L"lei", L"due", L"tutto", L"degli", L"all'", L"io", L"cosa", L"parte",
    L"sia", L"alle", L"quella", L"uno", L"sulla", L"senza", L"fatto", L"tutti", L"dopo", L"quello",
    L"pu\u00F2", L"ne", L"ancora", L"sempre", L"questa", L"quanto", L"erano", L"ogni", L"altro", L"quel",
    L"art", L"tempo", L"me", L"ti", L"nei", L"c'", L"vita", L"mai", L"mio", L"mia", L"anni", L"fare",
    L"molto", L"modo", L"mentre", L"quale", L"gi\u00E0", L"altri", L"proprio", L"caso", L"disse", L"suoi",
    L"volta", L"un'", L"hanno", L"ora", L"casa", L"stesso", L"nelle", L"fosse", L"verso", L"bene", L"dove",
    L"avrebbe", L"secondo", L"uomo", L"occhi", L"sarebbe", L"fu", L"lavoro", L"ci\u00F2", L"comma", L"chi",
    L"qualche", L"qui", L"momento", L"stata", L"tu", L"vi", L"mano", L"fa", L"sue", L"forse", L"tanto",
    L"sei", L"giorno", L"fino", L"dai", L"dall'", L"altra", L"quindi", L"dalle", L"deve", L"via", L"sotto",
    L"noi", L"tale", L"detto", L"legge", L"mondo", L"punto", L"invece", L"allora", L"nuovo", L"de", L"tutte",
    L"dire", L"grande", L"no", L"qualcosa", L"primo", L"fine", L"quasi", L"diritto", L"quali", L"dello",
    L"quelle", L"hai", L"meno", L"tre", L"cose", L"per\u00F2", L"te", L"agli", L"questi", L"po", L"contro",
    L"stessa", L"fra", L"li", L"s\u00EC", L"certo", L"testa", L"fuori", L"attivit\u00E0", L"padre", L"poco",
    L"altre", L"persone", L"stava", L"porta", L"sulle", L"possono", L"avere", L"articolo", L"viene", L"senso",
    L"nell'", L"avevano", L"stati", L"voce", L"donna", L"fece", L"parole", L"troppo", L"societ\u00E0",
    L"niente", L"giorni", L"aver", L"citt\u00E0", L"tutta", L"rispetto", L"queste", L"volte", L"possibile",
    L"n\u00E9", L"abbiamo", L"lungo", L"quelli", L"storia", L"insieme", L"vero", L"infatti", L"madre", L"va",
    L"persona", L"posto", L"oltre", L"corpo", L"meglio", L"so", L"visto", L"avevo", L"alcuni", L"nulla",
    L"terra", L"appena", L"uomini", L"sar\u00E0", L"sui", L"nessuno", L"subito", L"esempio",
};
// This list and the Swedish one are much shorter than the others. Hits are compared as plain
// totals, not in proportion to list length, so adding or removing entries shifts how easily a
// language wins.
const wchar_t* const kWordsNL[] = {
    L"de", L"het", L"zijn", L"van", L"een", L"en", L"in", L"op", L"te", L"met", L"voor", L"worden", L"dat",
    L"hebben", L"kunnen", L"die", L"je", L"aan", L"niet", L"ook", L"er", L"u", L"om", L"bij", L"ik", L"veel",
    L"als", L"door", L"deze", L"maar", L"of", L"naar", L"dit", L"dan", L"uit", L"hij", L"al", L"we", L"over",
    L"nog", L"gaan", L"ze", L"goed", L"ons", L"komen", L"zullen", L"tot", L"maken", L"wat", L"moeten",
    L"jaar", L"\u00E9\u00E9n", L"wel",
};
const wchar_t* const kWordsSV[] = {
    L"en", L"och", L"i", L"att", L"vara", L"den", L"p\u00E5", L"som", L"ha", L"f\u00F6r", L"med", L"av",
    L"jag", L"till", L"vi", L"inte", L"om", L"sig", L"kunna", L"skola", L"s\u00E5", L"men", L"f\u00E5",
    L"man", L"du", L"han", L"fr\u00E5n", L"de", L"bli", L"komma", L"mycket", L"nu", L"g\u00F6ra", L"n\u00E4r",
    L"all", L"n\u00E5gon", L"\u00E5r", L"denna", L"under", L"annan", L"eller", L"ta", L"g\u00E5",
    L"s\u00E4ga", L"bra", L"stor", L"efter", L"hon", L"h\u00E4r", L"finnas", L"d\u00E4r", L"se", L"ny",
};

// Lowers the entries so that lookups with lower-case words succeed; the set also absorbs entries
// that become equal.
std::set<std::wstring> setLowered(std::span<const wchar_t* const> words) {
  std::set<std::wstring> set;
  for (const wchar_t* word : words) set.insert(sToLower(std::wstring(word)));
  return set;
}
}  // namespace pressel_stop_words

// Each set is built at its first use.
#define PRESSEL_STOP_WORD_SET(LANG)                                                         \
  const std::set<std::wstring>& gsetStopWords##LANG() {                                     \
    static const std::set<std::wstring> set =                                               \
        pressel_stop_words::setLowered(pressel_stop_words::kWords##LANG);                   \
    return set;                                                                             \
  }
// Each line defines one accessor, such as gsetStopWordsDE(). The set is a function-local static,
// so its construction is thread-safe and the returned reference stays valid while the program
// runs. The detector below does not go through these sets but builds its own table from the same
// lists.
PRESSEL_STOP_WORD_SET(DE)
PRESSEL_STOP_WORD_SET(EN)
PRESSEL_STOP_WORD_SET(ES)
PRESSEL_STOP_WORD_SET(FR)
PRESSEL_STOP_WORD_SET(IT)
PRESSEL_STOP_WORD_SET(NL)
PRESSEL_STOP_WORD_SET(SV)
#undef PRESSEL_STOP_WORD_SET

namespace pressel_stop_words {
// Bit (language number - 1) of every stop word, in one open-addressing
// table: one probe sequence per word in contiguous memory.
class CWordTable {
 public:
  // Straight from the word lists, lower-cased as the sets hold them.
  CWordTable() {
    // These numbers are the language codes used throughout: they select the bit here, the counter
    // in CCounter and the row in sGetCultureName. A new language has to be added in those places
    // as well.
    const std::pair<std::span<const wchar_t* const>, unsigned> lists[] = {
        {kWordsDE, 1}, {kWordsEN, 2}, {kWordsFR, 3}, {kWordsIT, 4}, {kWordsES, 5}, {kWordsNL, 6}, {kWordsSV, 7}};
    // Creates the slots with mask 0, which marks them free. This has to come before the first
    // rSlot call, which indexes the vector directly.
    mvSlots.resize(kSlots);
    // A repeated word finds its old slot and gains one more bit. "in" ends up with the bits for 1,
    // 2, 4 and 6, which is 1 + 2 + 8 + 32 = 43.
    for (const auto& [words, language] : lists)
      for (const wchar_t* word : words) rSlot(sToLower(std::wstring(word))).uMask |= 1u << (language - 1);
  }
  // Returns the languages that list the word, or 0 for an unknown word. The word must already be
  // lower case, as the comparison is exact.
  unsigned uMask(const std::wstring& word) const {
    // Linear probing: a collision moves on to the next slot, and the mask wraps 4095 back to 0.
    for (std::size_t i = uHash(word) & (kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
      const SSlot& slot = mvSlots[i];
      // A free slot ends the search, because the word would have been put here at the latest. This
      // holds since entries are never removed.
      if (slot.uMask == 0) return 0;
      if (slot.sWord == word) return slot.uMask;
    }
  }

 private:
  // Must stay a power of two, because kSlots - 1 serves as the bit mask for the index. It must
  // also exceed the number of distinct words: the probe loops stop at a match or a free slot, so a
  // full table would make a lookup of an unknown word run forever.
  static constexpr std::size_t kSlots = 4096;  // well above the 1,400 words
  struct SSlot {
    std::wstring sWord;
    unsigned uMask = 0;
  };
  // Different words may share a hash value; the probing compares the full text, so a collision
  // costs time but not correctness.
  static std::size_t uHash(const std::wstring& word) {
    // Length and the first and last two characters: enough for short words.
    const std::size_t n = word.size();
    // Guards the accesses to the first and last character below.
    if (n == 0) return 0;
    std::size_t h = n;
    h = h * 0x10001u + static_cast<std::size_t>(word[0]);
    h = h * 0x10001u + static_cast<std::size_t>(word[n - 1]);
    // With one or two characters, the first and last already cover the whole word. With three,
    // word[1] and word[n - 2] are the same character.
    if (n > 2) h = h * 0x10001u + static_cast<std::size_t>(word[1]) * 31u + static_cast<std::size_t>(word[n - 2]);
    // Unsigned multiplication wraps by definition and carries the influence of the low bits
    // upwards, so the result is taken from the top. The shift leaves 24 bits, of which the callers
    // use the lowest 12 for 4096 slots. It needs a 64-bit size_t.
    h *= 0x9E3779B97F4A7C15ull;
    return h >> 40;
  }
  // Finds the slot of a word or claims a free one for it. A claimed slot still has mask 0 and so
  // counts as free, which means the caller must set a bit before the next call, or another word
  // could take the slot over.
  SSlot& rSlot(const std::wstring& word) {
    for (std::size_t i = uHash(word) & (kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
      SSlot& slot = mvSlots[i];
      // After this assignment the comparison that follows matches at once, so new and known words
      // leave by the same return.
      if (slot.uMask == 0) slot.sWord = word;
      if (slot.sWord == word) return slot;
    }
  }
  std::vector<SSlot> mvSlots;
};
// Built at the first detection.
const CWordTable& rWordTable() {
  // Initialisation of a local static is thread-safe, and the table is constant afterwards, so
  // counters in several threads can share it.
  static const CWordTable table;
  return table;
}

// As the library's lower-casing, with a fast path for ASCII.
void LowerWord(std::wstring& word) {
  // Collects the bits of all characters; the sum stays below 0x80 exactly when the word is pure
  // ASCII.
  unsigned seen = 0;
  for (wchar_t& c : word) {
    const unsigned u = static_cast<unsigned>(c);
    seen |= u;
    // One unsigned comparison tests both ends of A to Z. For 'A' the difference is 0 and 32 is
    // added, giving 'a'; '[' gives 26 and stays; '@' wraps round to a huge value and stays too.
    c = static_cast<wchar_t>(u + (u - L'A' < 26u ? 32u : 0u));
  }
  if (seen < 0x80) return;
  for (wchar_t& c : word)
    if (c >= 0x80) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
}

// Decides where CountText cuts words. Other characters, such as an apostrophe, a semicolon, a
// bracket or a digit, stay part of the word, so "l'homme" is looked up whole, while "vis-a-vis"
// falls into three words.
bool oIsSeparator(wchar_t c) {
  switch (c) {
    case L'-': case L',': case L'.': case L'?': case L'!': case L':': case L' ': case L'\t': case L'\r':
    case L'\n':
      return true;
    default:
      return false;
  }
}

// Holds the hit totals of one detection, so each detection starts with a fresh object. Words come
// in through CountWord or as running text through CountText. Do not feed text to a counter after
// using CountWord: that method leaves its last word in msWord, where CountText would append to it.
class CCounter {
 public:
  // The word must be lower case.
  // Counts a copy of the word in lower case.
  void CountWord(const std::wstring& word) {
    // Any case is accepted, since the lowering happens on the copy in msWord; the caller's word is
    // not changed.
    if (word.empty()) return;
    // Copy and lower in one pass; the rare non-ASCII word once more.
    msWord.resize(word.size());
    // Works as in LowerWord, but reads from the source word while writing the copy. Reusing msWord
    // lets later words use the memory it already has.
    unsigned seen = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
      const unsigned u = static_cast<unsigned>(word[i]);
      seen |= u;
      msWord[i] = static_cast<wchar_t>(u + (u - L'A' < 26u ? 32u : 0u));
    }
    // The ASCII letters are lower case by now, and lowering them again changes nothing, so the
    // call matters for the remaining characters alone.
    if (seen >= 0x80) LowerWord(msWord);
    Count(msWord);
  }
  // Expects a lower-case word. Most of the logic lies in the mask: a word shared by several
  // languages raises the total of each.
  void Count(const std::wstring& word) {
    const unsigned mask = rWordTable().uMask(word);
    if (mask == 0) return;
    // Bit i belongs to language i + 1. A mask of 43 raises the totals at 0, 1, 3 and 5, that is
    // German, English, Italian and Dutch.
    for (unsigned i = 0; i < 7; ++i)
      if ((mask & (1u << i)) != 0) ++mauHits[i];
  }
  void CountText(const std::wstring& text) {
    // Builds up one word at a time in msWord; a separator hands it over to Flush.
    for (wchar_t c : text) {
      if (oIsSeparator(c)) {
        Flush();
      } else {
        msWord += c;
      }
    }
    // Counts a last word that no separator follows. It also leaves msWord empty, so the end of one
    // node's text does not join the start of the next.
    Flush();
  }
  // Picks the language with the most hits, or 0 when no stop word was seen at all.
  DWORD uResult() const {
    DWORD best = 0, bestHits = 0;
    // The order settles ties, because a later language needs strictly more hits: English comes
    // first, then German, Spanish, French, Italian, Dutch and Swedish. The text "in" alone scores
    // 1 for four of them and so gives 2, English.
    for (DWORD language : {2u, 1u, 5u, 3u, 4u, 6u, 7u})
      if (mauHits[language - 1] > bestHits) {
        best = language;
        bestHits = mauHits[language - 1];
      }
    return best;
  }

 private:
  // Neighbouring separators, as in ", ", produce an empty word here, which is skipped.
  void Flush() {
    if (msWord.empty()) return;
    LowerWord(msWord);
    Count(msWord);
    msWord.clear();
  }
  // Indexed by language number minus 1 and zeroed by the braces, as uResult depends on totals that
  // start at 0.
  DWORD mauHits[7] = {};
  std::wstring msWord;
};
}  // namespace pressel_stop_words

// Takes words that are already split: an element "der Mann" is looked up as one word and finds
// nothing. For "Die", "und" and "the" German gets 2 hits, Dutch 1 through "die", and English,
// French and Spanish 1 each through "the", so the result is 1.
DWORD uDetectLanguage(const std::vector<std::wstring>& words) {
  pressel_stop_words::CCounter counter;
  for (const std::wstring& word : words) counter.CountWord(word);
  return counter.uResult();
}

// Splits the text itself. "The water is in the house" gives English 6 hits, one for each word,
// against 2 for French and Spanish through "the", so the result is 2.
DWORD uDetectLanguageOfText(const std::wstring& text) {
  pressel_stop_words::CCounter counter;
  counter.CountText(text);
  return counter.uResult();
}

// One counter runs over the whole list, so the nodes vote together and a long text weighs more
// than a short one. An empty list gives 0.
DWORD uDetectLanguageOfNodes(const CXmlNodeList& nodes) {
  pressel_stop_words::CCounter counter;
  for (const CXmlNode& node : nodes) counter.CountText(node.sText());
  return counter.uResult();
}

// Maps a language number to its short or full name: 5 gives "es", or "es-ES" with full set. The
// rows must stay in the order of the numbers in CWordTable.
std::wstring sGetCultureName(DWORD language, bool full) {
  static const wchar_t* const names[][2] = {{L"de", L"de-DE"}, {L"en", L"en-GB"}, {L"fr", L"fr-FR"},
                                            {L"it", L"it-IT"}, {L"es", L"es-ES"}, {L"nl", L"nl-NL"},
                                            {L"sv", L"sv-SE"}};
  // Covers 0, the result for an unrecognised language, and keeps the index inside the table.
  if (language < 1 || language > 7) return std::wstring();
  return names[language - 1][full ? 1 : 0];
}

// An empty result means that no stop word was found in the nodes; CIdStatus::oDetectLanguage
// relies on this to report failure. With full set, it splits the name at the dash.
std::wstring sDetectCulture(const CXmlNodeList& nodes, bool full) {
  return sGetCultureName(uDetectLanguageOfNodes(nodes), full);
}
