// Filters by position of parenthesised expressions written with position().
#include "xpath_position_filters.h"

#include <cstddef>
#include <vector>

namespace {

enum class EToken {
  eName,       // a name test, node type, function, axis or operator name
  eLiteral,
  eNumber,
  eVariable,
  eOpen,       // (
  eClose,      // )
  eOpenPred,   // [
  eClosePred,  // ]
  eAt,         // @
  eAxis,       // ::
  eComma,
  eOperator,   // / // | + - = != < <= > >= * and, or, div, mod as operators
  eOther,      // . .. and anything the lexer does not know
};

struct SToken {
  EToken kind;
  std::size_t begin;
  std::size_t end;
  bool oCall = false;  // a name followed by "(": a function or a node type
};

bool oBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool oDigit(char c) { return c >= '0' && c <= '9'; }
bool oNameStart(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u >= 0x80;
}
bool oNameChar(char c) { return oNameStart(c) || oDigit(c) || c == '-' || c == '.'; }

// Whether a token after previous begins an operand, so that "*" is a name
// test and "and", "or", "div" and "mod" are names (XPath's lexical rule).
bool oOperandExpected(const std::vector<SToken>& tokens) {
  if (tokens.empty()) return true;
  switch (tokens.back().kind) {
    case EToken::eAt:
    case EToken::eAxis:
    case EToken::eOpen:
    case EToken::eOpenPred:
    case EToken::eComma:
    case EToken::eOperator:
      return true;
    default:
      return false;
  }
}

std::size_t uNameEnd(std::string_view text, std::size_t pos) {
  while (pos < text.size() && oNameChar(text[pos])) ++pos;
  return pos;
}

// The end of a name at pos (a QName, or a prefix with ":*").
std::size_t uQNameEnd(std::string_view text, std::size_t pos) {
  pos = uNameEnd(text, pos);
  if (pos + 1 < text.size() && text[pos] == ':' && text[pos + 1] != ':') {
    if (text[pos + 1] == '*') return pos + 2;
    if (oNameStart(text[pos + 1])) return uNameEnd(text, pos + 1);
  }
  return pos;
}

// The end of a number at pos: digits, a fraction, an exponent (as libxml2
// reads them).
std::size_t uNumberEnd(std::string_view text, std::size_t pos) {
  while (pos < text.size() && oDigit(text[pos])) ++pos;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    while (pos < text.size() && oDigit(text[pos])) ++pos;
  }
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    while (pos < text.size() && oDigit(text[pos])) ++pos;
  }
  return pos;
}

bool oOperatorName(std::string_view name) { return name == "and" || name == "or" || name == "div" || name == "mod"; }

// The tokens of the text; they end before a literal that is not closed.
void Tokenize(std::string_view text, std::vector<SToken>& tokens) {
  std::size_t pos = 0;
  for (;;) {
    while (pos < text.size() && oBlank(text[pos])) ++pos;
    if (pos >= text.size()) return;
    const std::size_t begin = pos;
    const char c = text[pos];
    const char next = pos + 1 < text.size() ? text[pos + 1] : '\0';
    EToken kind = EToken::eOther;
    if (c == '"' || c == '\'') {
      const std::size_t close = text.find(c, pos + 1);
      if (close == std::string_view::npos) return;
      pos = close + 1;
      kind = EToken::eLiteral;
    } else if (oDigit(c) || (c == '.' && oDigit(next))) {
      pos = uNumberEnd(text, pos);
      kind = EToken::eNumber;
    } else if (c == '$') {
      pos = uQNameEnd(text, pos + 1);
      kind = EToken::eVariable;
    } else if (oNameStart(c) || c == '*') {
      const bool operand = oOperandExpected(tokens);
      pos = c == '*' ? pos + 1 : uQNameEnd(text, pos);
      const std::string_view name = text.substr(begin, pos - begin);
      if (!operand && (c == '*' || oOperatorName(name))) {
        kind = EToken::eOperator;
      } else {
        kind = EToken::eName;
        std::size_t after = pos;
        while (after < text.size() && oBlank(text[after])) ++after;
        tokens.push_back({kind, begin, pos, c != '*' && after < text.size() && text[after] == '('});
        continue;
      }
    } else {
      pos += 1;
      switch (c) {
        case '(': kind = EToken::eOpen; break;
        case ')': kind = EToken::eClose; break;
        case '[': kind = EToken::eOpenPred; break;
        case ']': kind = EToken::eClosePred; break;
        case '@': kind = EToken::eAt; break;
        case ',': kind = EToken::eComma; break;
        case ':':
          if (next == ':') {
            pos += 1;
            kind = EToken::eAxis;
          }
          break;
        case '.':
          if (next == '.') pos += 1;
          break;
        case '/':
          if (next == '/') pos += 1;
          kind = EToken::eOperator;
          break;
        case '!':
        case '<':
        case '>':
          if (next == '=') pos += 1;
          kind = c == '!' && next != '=' ? EToken::eOther : EToken::eOperator;
          break;
        case '|':
        case '+':
        case '-':
        case '=':
          kind = EToken::eOperator;
          break;
        default:
          break;
      }
    }
    tokens.push_back({kind, begin, pos});
  }
}

// Whether the tokens from first to last (both included) are a number or the
// call last(), in parentheses or not: a filter the shortcut takes.
bool oShortcutPredicate(std::string_view text, const std::vector<SToken>& tokens, std::size_t first,
                        std::size_t last) {
  while (first < last && tokens[first].kind == EToken::eOpen && tokens[last].kind == EToken::eClose) {
    ++first;
    --last;
  }
  if (first == last) return tokens[first].kind == EToken::eNumber;
  return last == first + 2 && tokens[first].kind == EToken::eName && tokens[first].oCall &&
         text.substr(tokens[first].begin, tokens[first].end - tokens[first].begin) == "last" &&
         tokens[first + 1].kind == EToken::eOpen && tokens[first + 2].kind == EToken::eClose;
}

struct SReplacement {
  std::size_t begin;
  std::size_t end;
};

}  // namespace

SXPathForSharing XPathForSharing(std::string_view expression) {
  SXPathForSharing result;
  std::vector<SToken> tokens;
  Tokenize(expression, tokens);
  struct SFrame {
    EToken kind;            // eOpen or eOpenPred
    std::size_t token;      // the opening token
    bool oFilter = false;   // a predicate of a parenthesised expression's value
    int commas = 0;
  };
  std::vector<SFrame> frames;
  std::vector<SReplacement> replacements;
  bool filtered = false;  // the last token closed a parenthesised expression or a filter of one
  bool balanced = true;
  for (std::size_t i = 0; balanced && i < tokens.size(); ++i) {
    const SToken& token = tokens[i];
    const bool afterGroup = filtered;
    filtered = false;
    switch (token.kind) {
      case EToken::eOpen:
      case EToken::eOpenPred:
        frames.push_back({token.kind, i, token.kind == EToken::eOpenPred && afterGroup});
        break;
      case EToken::eComma:
        if (!frames.empty()) ++frames.back().commas;
        break;
      case EToken::eClose:
      case EToken::eClosePred: {
        const EToken opening = token.kind == EToken::eClose ? EToken::eOpen : EToken::eOpenPred;
        balanced = !frames.empty() && frames.back().kind == opening;
        if (!balanced) break;  // what follows is left as it is
        const SFrame frame = frames.back();
        frames.pop_back();
        const bool call = frame.token > 0 && tokens[frame.token - 1].kind == EToken::eName &&
                          tokens[frame.token - 1].oCall;
        if (token.kind == EToken::eClose) {
          filtered = !call;
          if (call && frame.commas >= 2) {
            const SToken& name = tokens[frame.token - 1];
            if (expression.substr(name.begin, name.end - name.begin) == "format-number")
              result.oNamesDecimalFormat = true;
          }
        } else if (frame.oFilter) {
          filtered = true;
          if (frame.token + 1 < i && oShortcutPredicate(expression, tokens, frame.token + 1, i - 1))
            replacements.push_back({tokens[frame.token + 1].begin, tokens[i - 1].end});
        }
        break;
      }
      default:
        break;
    }
  }
  std::size_t done = 0;
  for (const SReplacement& replacement : replacements) {
    result.sText.append(expression.substr(done, replacement.begin - done));
    result.sText.append("position() = ");
    result.sText.append(expression.substr(replacement.begin, replacement.end - replacement.begin));
    done = replacement.end;
  }
  result.sText.append(expression.substr(done));
  return result;
}

SXPathForSharing AttributeTemplateForSharing(std::string_view value) {
  SXPathForSharing result;
  std::size_t pos = 0;
  while (pos < value.size()) {
    const char c = value[pos];
    if ((c == '{' || c == '}') && pos + 1 < value.size() && value[pos + 1] == c) {
      result.sText.append(value.substr(pos, 2));
      pos += 2;
      continue;
    }
    if (c != '{') {
      result.sText.push_back(c);
      ++pos;
      continue;
    }
    // The expression ends at the first "}" outside a literal.
    std::size_t end = pos + 1;
    while (end < value.size() && value[end] != '}') {
      if (value[end] == '"' || value[end] == '\'') {
        const std::size_t close = value.find(value[end], end + 1);
        end = close == std::string_view::npos ? value.size() : close + 1;
      } else {
        ++end;
      }
    }
    if (end >= value.size()) break;  // not closed: left as it is
    SXPathForSharing expression = XPathForSharing(value.substr(pos + 1, end - pos - 1));
    result.sText.push_back('{');
    result.sText.append(expression.sText);
    result.sText.push_back('}');
    result.oNamesDecimalFormat = result.oNamesDecimalFormat || expression.oNamesDecimalFormat;
    pos = end + 1;
  }
  result.sText.append(value.substr(pos));
  return result;
}
