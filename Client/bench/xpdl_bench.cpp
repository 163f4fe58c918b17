// Reading and rewriting a workflow of 500 participants and 5,000 performers
// (with 50 mail tools), beside parsing and serialising the same text with
// libxml2 alone.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <string>

#include "quillon/admin/xpdl_workflow.h"

namespace {

// Times a full read, reassign and rewrite of a generated workflow, with a bare libxml2 round trip
// as the reference. The text is generated once and both benchmarks start from it. Every fifth of
// the 500 participants is a ROLE, which makes 100 roles and 400 HUMAN entries; the 5,000
// performers go round them, so p0 is named by activities a0, a500 and so on, ten times in all. The
// 50 mail activities name two neighbouring persons in an expression, the last one Person 49 and
// Person 50.
std::wstring sGenerated() {
  std::wstring text = L"<?xml version=\"1.0\"?><Package xmlns=\"http://www.wfmc.org/2002/XPDL1.0\" Id=\"B\">"
                      L"<WorkflowProcesses><WorkflowProcess Id=\"P\"><ProcessHeader/><Participants>";
  for (int i = 0; i < 500; ++i)
    text += L"<Participant Id=\"p" + std::to_wstring(i) + L"\" Name=\"Person " + std::to_wstring(i) +
            L"\"><ParticipantType Type=\"" + (i % 5 ? L"HUMAN" : L"ROLE") + L"\"/></Participant>";
  text += L"</Participants><Activities>";
  for (int i = 0; i < 5000; ++i)
    text += L"<Activity Id=\"a" + std::to_wstring(i) + L"\"><Performer>p" + std::to_wstring(i % 500) +
            L"</Performer><ExtendedAttributes><ExtendedAttribute Name=\"Editor.Pos\" Value=\"1\"/>"
            L"</ExtendedAttributes></Activity>";
  for (int i = 0; i < 50; ++i)
    text += L"<Activity><Implementation><Tool Id=\"SendMail\"><ActualParameters><ActualParameter>Array(\"Person " +
            std::to_wstring(i) + L"\") + \"Person " + std::to_wstring(i + 1) +
            L"\"</ActualParameter><ActualParameter>\"Person 5\"</ActualParameter></ActualParameters></Tool>"
            L"</Implementation></Activity>";
  return text + L"</Activities></WorkflowProcess></WorkflowProcesses></Package>";
}

const std::wstring& rsText() {
  // Built on the first call, ahead of the timed loops where the callers allow it; later calls
  // return the same string.
  static const std::wstring text = sGenerated();
  return text;
}

void BM_XpdlReadAndRewrite(benchmark::State& state) {
  for (auto _ : state) {
    // The workflow is changed by the steps below, so each round has to start from a new one.
    CXpdlWorkflow workflow(rsText());
    workflow.LoadDefinition();
    for (std::uint32_t id = 1; id <= 250; ++id) workflow.mmapUsers[id] = L"User " + std::to_wstring(id);
    for (std::uint32_t id = 1; id <= 250; ++id) workflow.mmapGroups[id] = L"Group " + std::to_wstring(id);
    XpdlAssignments assignments;
    // Only the keys matter here: every user reference found by the load gets the same target, and
    // the group references are treated alike below.
    for (const auto& [reference, name] : workflow.mmapAssignUsers) assignments[reference] = L"User1";
    for (const auto& [reference, name] : workflow.mmapAssignGroups) assignments[reference] = L"UserGroup1";
    // Removal comes before writing; the other way round it could take the newly written
    // participants as well.
    workflow.RemoveParticipants();
    workflow.WriteParticipants();
    benchmark::DoNotOptimize(workflow.oReplacePerformers(assignments));
    workflow.RemoveForeignExtAttributes();
    // Serialising belongs to the measured work, as it does in the reference.
    benchmark::DoNotOptimize(workflow.mpDoc.sXml());
  }
}
BENCHMARK(BM_XpdlReadAndRewrite)->Unit(benchmark::kMillisecond);

// The reference: the same text (as UTF-8) parsed and serialised.
void BM_Libxml2ParseAndSerialise(benchmark::State& state) {
  const std::wstring& wide = rsText();
  // Each wide character is cut to one byte. That gives valid UTF-8 only while the generated text
  // stays below code 128.
  const std::string text(wide.begin(), wide.end());  // ASCII
  for (auto _ : state) {
    // The option forbids network access while parsing. The length is passed because the call reads
    // a buffer of known size.
    xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, XML_PARSE_NONET);
    xmlChar* out = nullptr;
    int size = 0;
    xmlDocDumpMemory(doc, &out, &size);
    benchmark::DoNotOptimize(size);
    // The dump allocates the buffer and leaves it to the caller; it is separate from the tree, so
    // both are freed.
    xmlFree(out);
    xmlFreeDoc(doc);
  }
}
BENCHMARK(BM_Libxml2ParseAndSerialise)->Unit(benchmark::kMillisecond);

}  // namespace
