#include "services/services.h"

#include <filesystem>

#include "systemd_control.h"

namespace {

SFakeServices* gpFake = nullptr;

class CFakeControl : public IServiceControl {
 public:
  explicit CFakeControl(SFakeServices& fake) : mr(fake) {}
  bool oConnected() const override { return mr.bReachable; }
  bool oExists(const std::string& name) override { return mr.states.count(name) > 0; }
  bool oStart(const std::string& name) override {
    ++mr.iStartRequests;
    if (mr.bRefuseStart || !oExists(name)) return false;
    mr.states[name] = mr.uStateAfterStart;
    return true;
  }
  bool oStop(const std::string& name) override {
    ++mr.iStopRequests;
    if (mr.bRefuseStop || !oExists(name)) return false;
    mr.states[name] = SERVICE_STOPPED;
    return true;
  }
  bool oQueryState(const std::string& name, DWORD& state) override {
    ++mr.iQueries;
    auto it = mr.states.find(name);
    if (it == mr.states.end()) return false;
    state = it->second;
    return true;
  }
  bool oReload() override {
    ++mr.iReloads;
    if (!mr.bReachable) return false;
    if (mr.sUnitFolder.empty()) return true;
    std::set<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(mr.sUnitFolder, error))
      if (entry.path().extension() == ".service") files.insert(entry.path().stem().string());
    for (auto it = mr.states.begin(); it != mr.states.end();)
      it = files.count(it->first) ? std::next(it) : mr.states.erase(it);
    for (const std::string& name : files) mr.states.emplace(name, SERVICE_STOPPED);
    return true;
  }
  bool oEnable(const std::string& name) override {
    if (!mr.bReachable || !oExists(name)) return false;
    mr.enabled.insert(name);
    return true;
  }
  bool oDisable(const std::string& name) override {
    if (!mr.bReachable) return false;
    mr.enabled.erase(name);
    return true;
  }
  bool oListUnits(std::vector<std::string>& names) override {
    if (!mr.bReachable) return false;
    for (const auto& [name, state] : mr.states) names.push_back(name + ".service");
    return true;
  }

 private:
  SFakeServices& mr;
};

}  // namespace

void SetFakeServices(SFakeServices* fake) { gpFake = fake; }

std::unique_ptr<IServiceControl> pOpenServiceControl() {
  if (gpFake) return std::make_unique<CFakeControl>(*gpFake);
  return pOpenSystemdControl();
}
