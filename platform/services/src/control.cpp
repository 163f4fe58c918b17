#include "services/services.h"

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

 private:
  SFakeServices& mr;
};

}  // namespace

void SetFakeServices(SFakeServices* fake) { gpFake = fake; }

std::unique_ptr<IServiceControl> pOpenServiceControl() {
  if (gpFake) return std::make_unique<CFakeControl>(*gpFake);
  return pOpenSystemdControl();
}
