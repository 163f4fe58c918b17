// Ordering of the wiring applicability rows, the column-name numbers and
// the wiring lock.
#include "pressel/pubdb_rows_wiring.h"

#include <functional>
#include <tuple>

bool CDBElecAppRange::SLess::operator()(const CDBElecAppRange* a, const CDBElecAppRange* b) const {
  return std::tie(a->miFrom, a->miTo) < std::tie(b->miFrom, b->miTo);
}

bool CDBElecAppRange::SLinkLess::operator()(const CDBElecAppRangeConfig* a, const CDBElecAppRangeConfig* b) const {
  return CDBElecAppRangeConfig::SLess()(a, b);
}

bool CDBElecAppConfig::SLess::operator()(const CDBElecAppConfig* a, const CDBElecAppConfig* b) const {
  return a->msTxt < b->msTxt;
}

bool CDBElecAppRangeConfig::SLess::operator()(const CDBElecAppRangeConfig* a, const CDBElecAppRangeConfig* b) const {
  const std::less<const void*> before;
  if (a->mpRange != b->mpRange) return before(a->mpRange, b->mpRange);
  return before(a->mpConfig, b->mpConfig);
}

bool CDBElecApplic::SLess::operator()(const CDBElecApplic* a, const CDBElecApplic* b) const {
  return std::tie(a->msType, a->msModel, a->msVers) < std::tie(b->msType, b->msModel, b->msVers);
}

const std::map<std::wstring, DWORD> gmElecColIDs = {
    {L"WIRES_CIRCODE", 200},       {L"WIRES_COLOUR", 201},        {L"WIRES_EMC-CODE", 202},
    {L"WIRES_HARNID", 203},        {L"WIRES_RFD", 204},           {L"WIRES_SECID", 205},
    {L"WIRES_WIREGAUGE", 206},     {L"WIRES_WIRENO", 207},        {L"WIRES_WIREROUTE", 208},
    {L"WIRES_WIRETYPE", 209},      {L"WIRES_MOD_VALUE", 210},     {L"ELECEQUIP_ACCDOPL", 300},
    {L"ELECEQUIP_INSTLOC", 301},   {L"ELECEQUIP_RFD", 302},       {L"ELECEQUIP_MOD_VALUE", 303},
    {L"HARNESS_HARNID", 400},      {L"HARNESS_HARNVAR", 401},     {L"HARNESS_PNR", 402},
    {L"HARNESS_MOD_VALUE", 403},
};

DWORD uGetElecColID(const std::wstring& name) {
  auto found = gmElecColIDs.find(name);
  return found == gmElecColIDs.end() ? 0 : found->second;
}

CCritSectObj gmCSElectric;
