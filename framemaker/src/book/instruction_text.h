// Splitting the texts of the book's instructions.
#pragma once

#include <optional>
#include <string>

#include "book/book_model.h"

// The text after the first white space run ("" without white space).
std::string sAfterFirstWord(const std::string& text);

struct SVariableDefinition {
  std::string sName, sValue;
};
// "<word> '<name>'...='<value>'", texts as written; none when it does not split.
std::optional<SVariableDefinition> ReadVariableDefinition(const std::string& instruction);

struct SEntryBody {
  SNumbering numbering;
  std::string sKey, sValue;
};
// A book instruction's body: "Page=<code> <key>=<value>" or "<key>=<value>";
// none when it does not split.
std::optional<SEntryBody> ReadEntryBody(const std::string& body);
