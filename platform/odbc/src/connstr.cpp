/*
 * Turns OLE DB and Windows-style ODBC connection strings into ones for the drivers of this
 * platform, recognises the engine behind the result, masks passwords in text, and adapts SQL to
 * SQLite and PostgreSQL. vParse underlies the connection string work: it yields pairs that hold
 * both the clean value and its span in the source text. Translation either assembles a new string
 * from the values or swaps the driver in place by its span; masking a connection string works on
 * spans too. eEngineOfConnectionString takes a translated string, and sAdaptSql takes an engine of
 * the same enumeration.
 */
#include "odbc/connstr.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <regex>
#include <utility>
#include <vector>

#include "win/utf8.h"

namespace odbc {
namespace {

struct SPair {
  std::wstring key;    // trimmed, as written
  std::wstring value;  // braces removed
  std::size_t valueBegin = 0, valueEnd = 0;  // span of the value in the text
};

std::wstring sTrim(const std::wstring& s) {
  std::size_t b = s.find_first_not_of(L" \t"), e = s.find_last_not_of(L" \t");
  return b == std::wstring::npos ? std::wstring() : s.substr(b, e - b + 1);
}

std::wstring sLower(std::wstring s) {
  for (auto& c : s) c = static_cast<wchar_t>(std::towlower(c));
  return s;
}

bool oEqNoCase(const std::wstring& a, const wchar_t* b) { return sLower(a) == sLower(b); }

// Reads key=value pieces from left to right, keeping order and duplicates; a piece without = is
// skipped. In A={x}}y};B=2 the first pair gets the value x}y and the span 2 to 8, which covers the
// outer braces, and the second gets 2.
std::vector<SPair> vParse(const std::wstring& text) {
  std::vector<SPair> pairs;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t eq = text.find(L'=', i), semi = text.find(L';', i);
    if (eq == std::wstring::npos || (semi != std::wstring::npos && semi < eq)) {
      if (semi == std::wstring::npos) break;
      i = semi + 1;
      continue;
    }
    SPair p;
    p.key = sTrim(text.substr(i, eq - i));
    std::size_t v = eq + 1;
    while (v < text.size() && text[v] == L' ') ++v;
    p.valueBegin = v;
    if (v < text.size() && text[v] == L'{') {
      std::size_t k = v + 1;
      for (; k < text.size(); ++k) {
        if (text[k] == L'}') {
          // A doubled closing brace stands for one and does not end the value; a semicolon inside
          // braces is plain text too.
          if (k + 1 < text.size() && text[k + 1] == L'}') {
            p.value.push_back(L'}');
            ++k;
            continue;
          }
          break;
        }
        p.value.push_back(text[k]);
      }
      // With no closing brace k stops at the text's size, and min keeps the end inside the text.
      p.valueEnd = std::min(k + 1, text.size());
      std::size_t next = text.find(L';', p.valueEnd);
      i = next == std::wstring::npos ? text.size() : next + 1;
    } else {
      std::size_t end = text.find(L';', v);
      if (end == std::wstring::npos) end = text.size();
      p.valueEnd = end;
      p.value = sTrim(text.substr(v, end - v));
      i = end + 1;
    }
    pairs.push_back(std::move(p));
  }
  return pairs;
}

const SPair* pFind(const std::vector<SPair>& pairs, std::initializer_list<const wchar_t*> keys) {
  // Text order decides, not the order of keys: the first pair that matches any of them wins. The
  // result points into pairs and dies with it.
  for (const auto& p : pairs)
    for (const wchar_t* k : keys)
      if (oEqNoCase(p.key, k)) return &p;
  return nullptr;
}

std::wstring sValue(const std::vector<SPair>& pairs, std::initializer_list<const wchar_t*> keys) {
  const SPair* p = pFind(pairs, keys);
  return p ? p->value : std::wstring();
}

// A value written so that ";" and "}" inside it survive.
std::wstring sBraced(const std::wstring& value) {
  // Plain values stay bare; others double their closing braces, so a}b becomes {a}}b}, which
  // vParse reads back as a}b.
  if (value.find_first_of(L";{}= ") == std::wstring::npos) return value;
  std::wstring out = L"{";
  for (wchar_t c : value) {
    out.push_back(c);
    if (c == L'}') out.push_back(L'}');
  }
  return out + L"}";
}

void Add(std::wstring& out, const wchar_t* key, const std::wstring& value) {
  if (value.empty()) return;
  out += key;
  out += L'=';
  out += sBraced(value);
  out += L';';
}

std::wstring sDriver(const wchar_t* fileName, const wchar_t* registeredName) {
  std::wstring path = sFindDriverFile(fileName);
  // The driver manager accepts either a library path or a name registered in its configuration, so
  // the name serves when no file is found.
  return path.empty() ? std::wstring(registeredName) : path;
}

std::wstring sFilePath(std::wstring path) {
  std::replace(path.begin(), path.end(), L'\\', L'/');
  return path;
}

std::wstring sSqlServer(const std::vector<SPair>& pairs) {
  std::wstring out;
  Add(out, L"DRIVER", sDriver(L"libtdsodbc.so", L"FreeTDS"));
  std::wstring server = sValue(pairs, {L"Data Source", L"Server", L"Address", L"Addr"});
  std::wstring port;
  // The port is split off before the local names are compared: for .,1433 the server is then a
  // bare dot and becomes localhost, with PORT=1433.
  if (std::size_t comma = server.find(L','); comma != std::wstring::npos) {
    port = sTrim(server.substr(comma + 1));
    server = sTrim(server.substr(0, comma));
  }
  if (server == L"." || oEqNoCase(server, L"(local)")) server = L"localhost";
  if (server.rfind(L".\\", 0) == 0) server = L"localhost" + server.substr(1);
  Add(out, L"SERVER", server);
  Add(out, L"PORT", port);
  Add(out, L"DATABASE", sValue(pairs, {L"Initial Catalog", L"Database"}));
  Add(out, L"UID", sValue(pairs, {L"User ID", L"UID", L"User"}));
  Add(out, L"PWD", sValue(pairs, {L"Password", L"PWD"}));
  out += L"TDS_Version=7.4;ClientCharset=UTF-8;";
  return out;
}

std::wstring sFileDatabase(const std::wstring& file) {
  std::wstring out;
  Add(out, L"DRIVER", sDriver(L"libsqlite3odbc.so", L"SQLite3"));
  Add(out, L"Database", sFilePath(file));
  // An Access file must exist; the file driver would create a missing one.
  out += L"NoCreat=1;";
  return out;
}

std::wstring sDb2(const std::vector<SPair>& pairs) {
  std::wstring out = L"DRIVER={IBM DB2 ODBC DRIVER};";
  Add(out, L"DATABASE", sValue(pairs, {L"Data Source", L"Database", L"DBALIAS"}));
  Add(out, L"HOSTNAME", sValue(pairs, {L"Hostname", L"Host"}));
  Add(out, L"PORT", sValue(pairs, {L"Port"}));
  if (pFind(pairs, {L"Hostname", L"Host"})) out += L"PROTOCOL=TCPIP;";
  Add(out, L"UID", sValue(pairs, {L"User ID", L"UID"}));
  Add(out, L"PWD", sValue(pairs, {L"Password", L"PWD"}));
  return out;
}

// Rebuilds the string with the DRIVER value replaced and, for PostgreSQL,
// the options the layer relies on (typed booleans and byte columns, no logs).
std::wstring sWithDriver(const std::wstring& text, const SPair& driver, const std::wstring& path, bool postgres,
                         const std::vector<SPair>& pairs) {
  // The offsets must come from parsing this same text. Driver={PostgreSQL Unicode};Server=h has
  // the span 7 to 27, so the braces go with the old name and the rest of the string keeps its
  // wording.
  std::wstring out = text.substr(0, driver.valueBegin) + sBraced(path) + text.substr(driver.valueEnd);
  if (postgres) {
    if (!out.empty() && out.back() != L';') out += L';';
    // Each option has a long and a short name; either one in the string means the caller's choice
    // stands.
    if (!pFind(pairs, {L"BoolsAsChar", L"B5"})) out += L"BoolsAsChar=0;";
    if (!pFind(pairs, {L"ByteaAsLongVarBinary", L"B7"})) out += L"ByteaAsLongVarBinary=1;";
    // No protocol logs in the temporary folder, whatever the driver's defaults say.
    if (!pFind(pairs, {L"CommLog", L"B3"})) out += L"CommLog=0;";
    if (!pFind(pairs, {L"Debug", L"B2"})) out += L"Debug=0;";
  }
  return out;
}

}  // namespace

std::wstring sFindDriverFile(const std::wstring& fileName) {
  std::vector<std::string> dirs;
  // Searched first, so this directory overrides the system ones; an empty variable counts as
  // unset.
  if (const char* env = std::getenv("ZERAN_ODBC_DRIVER_DIR"); env && *env) dirs.emplace_back(env);
#ifdef ZERAN_MULTIARCH
  dirs.emplace_back("/usr/lib/" ZERAN_MULTIARCH "/odbc");
  dirs.emplace_back("/usr/lib/" ZERAN_MULTIARCH);
#endif
  dirs.emplace_back("/usr/lib/odbc");
  dirs.emplace_back("/usr/local/lib/odbc");
  dirs.emplace_back("/usr/local/lib");
  std::string name = sUtf16ToUtf8(fileName);
  for (const auto& d : dirs) {
    std::string full = d + "/" + name;
    if (::access(full.c_str(), R_OK) == 0) return sUtf8ToUtf16(full);
  }
  return {};
}

std::wstring sTranslateConnectionString(const std::wstring& connection) {
  std::vector<SPair> pairs = vParse(connection);
  // Provider is tried before Driver. An unknown provider does not end the search: the Driver key
  // still gets its chance.
  if (const SPair* provider = pFind(pairs, {L"Provider"})) {
    std::wstring p = sLower(provider->value);
    // Prefixes let version suffixes through: SQLNCLI11 matches sqlncli after lower-casing.
    if (p.rfind(L"sqloledb", 0) == 0 || p.rfind(L"sqlncli", 0) == 0 || p.rfind(L"msoledbsql", 0) == 0)
      return sSqlServer(pairs);
    if (p.rfind(L"microsoft.jet.oledb", 0) == 0 || p.rfind(L"microsoft.ace.oledb", 0) == 0)
      return sFileDatabase(sValue(pairs, {L"Data Source"}));
    if (p.rfind(L"ibmdadb2", 0) == 0 || p.rfind(L"db2oledb", 0) == 0) return sDb2(pairs);
  }
  const SPair* driver = pFind(pairs, {L"Driver"});
  if (!driver) return connection;
  std::wstring name = sLower(driver->value);
  if (name.find(L"microsoft access driver") != std::wstring::npos)
    return sFileDatabase(sValue(pairs, {L"DBQ", L"Database"}));
  if (name.find(L"db2") != std::wstring::npos) return connection;
  std::wstring file;
  bool postgres = false;
  if (name.find(L"postgresql") != std::wstring::npos || name.find(L"psqlodbc") != std::wstring::npos) {
    // A driver given as a path is kept: the test for a slash below skips the file search but still
    // adds the PostgreSQL options.
    file = name.find('/') != std::wstring::npos ? driver->value : L"psqlodbcw.so";
    postgres = true;
  } else if (name == L"sql server" || name.find(L"for sql server") != std::wstring::npos ||
             name.find(L"native client") != std::wstring::npos || name == L"freetds") {
    return sSqlServer(pairs);
  } else if (name.find(L"sqlite") != std::wstring::npos && name.find(L".so") == std::wstring::npos) {
    file = L"libsqlite3odbc.so";
  } else if (name.size() > 3 && name.compare(name.size() - 3, 3, L".so") == 0 && name.find(L'/') == std::wstring::npos) {
    file = driver->value;
  }
  if (file.empty() || file.find(L'/') != std::wstring::npos)
    return postgres ? sWithDriver(connection, *driver, driver->value, true, pairs) : connection;
  std::wstring path = sFindDriverFile(file);
  return path.empty() ? connection : sWithDriver(connection, *driver, path, postgres, pairs);
}

eEngine eEngineOfConnectionString(const std::wstring& translated) {
  // Looks for fragments of the driver's file or registered name: libtdsodbc.so and FreeTDS both
  // contain tds once lower-cased.
  std::wstring d = sLower(sValue(vParse(translated), {L"Driver"}));
  if (d.find(L"sqlite") != std::wstring::npos) return eEngine::SQLite;
  if (d.find(L"psql") != std::wstring::npos || d.find(L"postgres") != std::wstring::npos) return eEngine::PostgreSQL;
  if (d.find(L"tds") != std::wstring::npos || d.find(L"sql server") != std::wstring::npos) return eEngine::SQLServer;
  if (d.find(L"db2") != std::wstring::npos) return eEngine::DB2;
  return eEngine::Unknown;
}

std::wstring sMaskConnectionString(const std::wstring& connection) {
  std::vector<SPair> pairs = vParse(connection);
  std::wstring out = connection;
  // Back to front, because *** may differ in length from the value and would shift the spans of
  // later pairs. UID=a;PWD={p;q} becomes UID=a;PWD=***.
  for (auto it = pairs.rbegin(); it != pairs.rend(); ++it)
    if (oEqNoCase(it->key, L"PWD") || oEqNoCase(it->key, L"Password"))
      out.replace(it->valueBegin, it->valueEnd - it->valueBegin, L"***");
  return out;
}

std::wstring sMaskSecrets(const std::wstring& text, const std::wstring& secret) {
  std::wstring out = text;
  // The search resumes after the three stars; from pos itself, a secret of * would match its own
  // replacement forever.
  if (!secret.empty())
    for (std::size_t pos = out.find(secret); pos != std::wstring::npos; pos = out.find(secret, pos + 3))
      out.replace(pos, secret.size(), L"***");
  std::wstring lower = sLower(out);
  if (lower.find(L"pwd") == std::wstring::npos && lower.find(L"password") == std::wstring::npos) return out;
  // The value may be quoted, braced or a bare run: PWD={a;b};X=1 becomes PWD=***;X=1. Static, so
  // the pattern is compiled once.
  static const std::wregex kAssigned(LR"(\b(pwd|password)(\s*=\s*)('(?:[^']|'')*'|\{(?:[^}]|\}\})*\}|[^;\s'{]+))",
                                     std::regex::icase | std::regex::ECMAScript);
  // Covers the SQL form with no equals sign: PASSWORD 'x' becomes PASSWORD '***'.
  static const std::wregex kLiteral(LR"(\b(password)(\s+)('(?:[^']|'')*'))", std::regex::icase | std::regex::ECMAScript);
  out = std::regex_replace(out, kAssigned, L"$1$2***");
  return std::regex_replace(out, kLiteral, L"$1$2'***'");
}

// Copies the text in one pass, dropping the N before a literal for both engines and, for
// PostgreSQL, renaming two types and requoting bracketed names. Literals, quoted identifiers and
// comments are copied whole, so nothing inside them is rewritten.
std::wstring sAdaptSql(eEngine engine, const std::wstring& sql) {
  bool postgres = engine == eEngine::PostgreSQL;
  if (engine != eEngine::SQLite && !postgres) return sql;
  // Characters that may belong to a name; with @, # and $ among them, @bit and bit# are not taken
  // for the type BIT.
  auto identChar = [](wchar_t c) { return std::iswalnum(c) || c == L'_' || c == L'$' || c == L'@' || c == L'#'; };
  // Its BIT refuses 1 and 0: yes/no columns are SMALLINT there.
  auto isBitWord = [&](std::size_t i) {
    return i + 3 <= sql.size() && std::towupper(sql[i]) == L'B' && std::towupper(sql[i + 1]) == L'I' &&
           std::towupper(sql[i + 2]) == L'T' && (i == 0 || !identChar(sql[i - 1])) &&
           (i + 3 == sql.size() || !identChar(sql[i + 3]));
  };
  // Its text type has no national form: NVARCHAR is VARCHAR there.
  auto isNVarcharWord = [&](std::size_t i) {
    static const wchar_t kWord[] = L"NVARCHAR";
    constexpr std::size_t n = 8;
    if (i + n > sql.size() || (i > 0 && identChar(sql[i - 1])) || (i + n < sql.size() && identChar(sql[i + n])))
      return false;
    for (std::size_t k = 0; k < n; ++k)
      if (std::towupper(sql[i + k]) != static_cast<wint_t>(kWord[k])) return false;
    return true;
  };
  auto hasBitWord = [&] {
    for (std::size_t i = 0; i < sql.size(); ++i)
      if (isBitWord(i) || isNVarcharWord(i)) return true;
    return false;
  };
  // Without an apostrophe there is no N prefix to drop, which settles it for SQLite; PostgreSQL
  // text must also be free of brackets and of both type words.
  if (sql.find(L'\'') == std::wstring::npos &&
      (!postgres || (sql.find(L'[') == std::wstring::npos && !hasBitWord())))
    return sql;
  std::wstring out;
  out.reserve(sql.size());
  std::size_t i = 0, n = sql.size();
  while (i < n) {
    wchar_t c = sql[i];
    if (c == L'\'' || c == L'"') {  // literal or quoted identifier, copied whole
      std::size_t k = i + 1;
      while (k < n) {
        if (sql[k] == c) {
          if (k + 1 < n && sql[k + 1] == c) {
            k += 2;
            continue;
          }
          break;
        }
        ++k;
      }
      // In an unclosed literal k equals n; append clamps the count to the end and i becomes n + 1,
      // which ends the loop.
      out.append(sql, i, k + 1 - i);
      i = k + 1;
    } else if (c == L'-' && i + 1 < n && sql[i + 1] == L'-') {
      std::size_t k = sql.find(L'\n', i);
      k = k == std::wstring::npos ? n : k;
      // Copying comments whole keeps an apostrophe in one, as in -- don't, from opening a literal.
      // The newline is left for the next round.
      out.append(sql, i, k - i);
      i = k;
    } else if (c == L'/' && i + 1 < n && sql[i + 1] == L'*') {
      std::size_t k = sql.find(L"*/", i + 2);
      k = k == std::wstring::npos ? n : k + 2;
      out.append(sql, i, k - i);
      i = k;
    } else if ((c == L'N' || c == L'n') && i + 1 < n && sql[i + 1] == L'\'' && (i == 0 || !identChar(sql[i - 1]))) {
      ++i;  // drop the national prefix; the literal follows
    } else if (postgres && isNVarcharWord(i)) {
      out += L"VARCHAR";
      i += 8;
    } else if (postgres && isBitWord(i)) {
      out += L"SMALLINT";
      i += 3;
    } else if (postgres && c == L'[') {
      std::size_t k = sql.find(L']', i + 1);
      std::wstring inner = k == std::wstring::npos ? std::wstring() : sql.substr(i + 1, k - i - 1);
      // Digits alone are an array subscript, so a[1] stays; an unclosed or empty bracket is no
      // name either.
      bool name = !inner.empty() && inner.find_first_of(L"[\"'\n") == std::wstring::npos &&
                  !std::all_of(inner.begin(), inner.end(), [](wchar_t ch) { return std::iswdigit(ch); });
      if (!name) {
        out.push_back(c);
        ++i;
        continue;
      }
      // Unquoted names fold to lower case; the quoted form must match them.
      bool plain = !std::iswdigit(inner[0]) &&
                   std::all_of(inner.begin(), inner.end(), [](wchar_t ch) { return std::iswalnum(ch) || ch == L'_'; });
      // [Name] becomes "name", which matches an unquoted Name; [Order ID] keeps its case, because
      // a name with a space can only be written in quotes.
      if (plain)
        for (auto& ch : inner) ch = static_cast<wchar_t>(std::towlower(ch));
      out += L'"' + inner + L'"';
      i = k + 1;
    } else {
      out.push_back(c);
      ++i;
    }
  }
  return out;
}

}  // namespace odbc
