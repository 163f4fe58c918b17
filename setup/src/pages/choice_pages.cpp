// The pages that choose one of a few values with radio buttons.
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "description/language.h"
#include "pages/input_pages.h"
#include "vars/vars.h"

CDlgRadioChoice::CDlgRadioChoice(std::string varName, std::vector<SOption> options)
    : CDlgBase(""), msVarName(std::move(varName)), mvOptions(std::move(options)) {
  auto* layout = new QVBoxLayout(&rBody());
  for (std::size_t index = 0; index < mvOptions.size(); ++index) {
    auto* radio = new QRadioButton(&rBody());
    radio->setAutoExclusive(false);  // none checked until a value matches or a click
    auto* text = new QLabel(&rBody());
    text->setWordWrap(true);
    text->setContentsMargins(24, 0, 0, 8);
    layout->addWidget(radio);
    layout->addWidget(text);
    mvRadios.push_back(radio);
    mvTexts.push_back(text);
    connect(radio, &QRadioButton::clicked, this, [this, index] { OnChoice(index); });
  }
  layout->addStretch(1);
}

void CDlgRadioChoice::InitPage() {
  const std::string value = sGetSetupVar(msVarName);
  for (std::size_t index = 0; index < mvOptions.size(); ++index) {
    mvTexts[index]->setText(sQt(pcGetText(mvOptions[index].sTextKey)));
    mvRadios[index]->setChecked(mvOptions[index].sValue == value);
    mvRadios[index]->setText(sQt(pcGetText(mvOptions[index].sCaptionKey)));
  }
}

void CDlgRadioChoice::OnChoice(std::size_t index) {
  for (std::size_t other = 0; other < mvRadios.size(); ++other) mvRadios[other]->setChecked(other == index);
  pGetSetupVars()->SetVar(msVarName, mvOptions[index].sValue, false, false);
}

CDlgInstallType::CDlgInstallType()
    : CDlgRadioChoice("InstType", {{"Workstation", "DlgInstallTypeWork", "DlgInstallTypeText2"},
                                   {"Client", "DlgInstallTypeClient", "DlgInstallTypeText3"},
                                   {"Server", "DlgInstallTypeServer", "DlgInstallTypeText4"}}) {}

CDlgCDSetup::CDlgCDSetup()
    : CDlgRadioChoice("CDSetup", {{"HDD", "DlgCDSetupHDD", "DlgCDSetupText2"}, {"CD", "DlgCDSetupCD", "DlgCDSetupText3"}}) {}

namespace {
std::vector<CDlgRadioChoice::SOption> vPageOptions(const std::string& pageName, const std::vector<std::string>& values) {
  std::vector<CDlgRadioChoice::SOption> options;
  for (std::size_t index = 0; index < values.size(); ++index) {
    const std::string number = std::to_string(index + 1);
    options.push_back({values[index], pageName + "Radio" + number, pageName + "Text" + std::to_string(index + 2)});
  }
  return options;
}
}  // namespace

CDlgSelectOpts::CDlgSelectOpts(const std::string& pageName, const std::string& varName,
                               const std::vector<std::string>& options)
    : CDlgRadioChoice(varName, vPageOptions(pageName, options)) {}
