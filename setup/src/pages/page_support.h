// What the input pages share: their fields and how a refusal is shown.
#pragma once

#include <string>

#include "pages/page_checks.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

// The field's text as the text of the variables (UTF-8); a value that is no
// UTF-8, as older installs stored it, is shown as Latin-1.
std::string sFieldText(const QLineEdit& field);
void SetFieldText(QLineEdit& field, const std::string& text);
// A password field (echo off) with its length; a longer preset is shown
// whole, so that Next refuses it rather than cutting it.
void SetPasswordField(QLineEdit& field, const std::string& password, std::size_t limit);
// A label and a field in the next row of the grid.
QLineEdit* pAddField(QGridLayout& grid, QLabel*& label, int maxLength);
// The same with a fixed label text.
QLineEdit* pAddField(QGridLayout& grid, const char* label, int maxLength);
// A variable with the read-only flag shows its field disabled.
void DisableIfReadOnly(QLineEdit& field, const std::string& varName);
// The text of a language key with "%1" replaced, as UTF-8.
std::string sRefusalText(const SRefusal& refusal);
// Shows the refusal: a catalogue message through ReportError, a language
// text in a box, the 40140 question offering this computer's name for the
// field. In a silent run nobody could answer: the run ends with the
// message's id (40092 for a language text) as exit code.
void ShowRefusal(const SRefusal& refusal, QLineEdit* serverField);
// An OK/Cancel warning with the text of the key; true for OK (and for an
// empty text, and in a silent run).
bool oConfirmWarning(const char* key);
