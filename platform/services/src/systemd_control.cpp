#include "systemd_control.h"

#include <cstdlib>

#include "systemd_library.h"

namespace {

constexpr const char* gpcDest = "org.freedesktop.systemd1";
constexpr const char* gpcPath = "/org/freedesktop/systemd1";
constexpr const char* gpcManager = "org.freedesktop.systemd1.Manager";
constexpr const char* gpcUnit = "org.freedesktop.systemd1.Unit";

std::string sUnitName(const std::string& name) {
  return name.find('.') == std::string::npos ? name + ".service" : name;
}

class CSystemdControl : public IServiceControl {
 public:
  // Without libsystemd there is no bus to reach, as when the bus is missing.
  CSystemdControl() : mpApi(pSystemdApi()) {
    if (mpApi == nullptr || mpApi->bus_open_system(&mpBus) < 0) mpBus = nullptr;
  }
  ~CSystemdControl() override {
    if (mpBus != nullptr) mpApi->bus_flush_close_unref(mpBus);
  }
  CSystemdControl(const CSystemdControl&) = delete;
  CSystemdControl& operator=(const CSystemdControl&) = delete;

  bool oConnected() const override { return mpBus != nullptr; }

  bool oExists(const std::string& name) override {
    std::string state;
    return oUnitProperty(name, "LoadState", state) && state != "not-found";
  }

  bool oStart(const std::string& name) override { return oJob("StartUnit", name); }
  bool oStop(const std::string& name) override { return oJob("StopUnit", name); }

  bool oReload() override { return oCall("Reload", [](sd_bus_message*) { return 0; }); }

  bool oEnable(const std::string& name) override {
    return oCall("EnableUnitFiles", [&](sd_bus_message* m) {
      return oAppendUnit(m, name) && mpApi->bus_message_append(m, "bb", 0, 1) >= 0 ? 0 : -1;
    });
  }

  bool oDisable(const std::string& name) override {
    return oCall("DisableUnitFiles", [&](sd_bus_message* m) {
      return oAppendUnit(m, name) && mpApi->bus_message_append(m, "b", 0) >= 0 ? 0 : -1;
    });
  }

  bool oListUnits(std::vector<std::string>& names) override {
    if (!mpBus) return false;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    bool ok = mpApi->bus_call_method(mpBus, gpcDest, gpcPath, gpcManager, "ListUnitFiles", &error, &reply, "") >= 0 &&
              mpApi->bus_message_enter_container(reply, 'a', "(ss)") >= 0;
    const char* path = nullptr;
    const char* state = nullptr;
    while (ok && mpApi->bus_message_read(reply, "(ss)", &path, &state) > 0) {
      const std::string file = path;
      const std::string name = file.substr(file.rfind('/') + 1);
      if (name.size() > 8 && name.compare(name.size() - 8, 8, ".service") == 0) names.push_back(name);
    }
    mpApi->bus_message_unref(reply);
    mpApi->bus_error_free(&error);
    return ok;
  }

  bool oQueryState(const std::string& name, DWORD& state) override {
    std::string active;
    if (!oUnitProperty(name, "ActiveState", active)) return false;
    if (active == "active" || active == "reloading") state = SERVICE_RUNNING;
    else if (active == "activating") state = SERVICE_START_PENDING;
    else if (active == "deactivating") state = SERVICE_STOP_PENDING;
    else state = SERVICE_STOPPED;  // inactive, failed
    return true;
  }

 private:
  bool oAppendUnit(sd_bus_message* message, const std::string& name) {
    return mpApi->bus_message_append(message, "as", 1, sUnitName(name).c_str()) >= 0;
  }

  // A manager method whose arguments `append` adds.
  template <class Append>
  bool oCall(const char* method, Append append) {
    if (!mpBus) return false;
    sd_bus_message* call = nullptr;
    sd_bus_message* reply = nullptr;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    bool ok = mpApi->bus_message_new_method_call(mpBus, &call, gpcDest, gpcPath, gpcManager, method) >= 0 &&
              append(call) >= 0 && mpApi->bus_call(mpBus, call, 0, &error, &reply) >= 0;
    mpApi->bus_message_unref(call);
    mpApi->bus_message_unref(reply);
    mpApi->bus_error_free(&error);
    return ok;
  }

  bool oJob(const char* method, const std::string& name) {
    if (!mpBus) return false;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    int rc = mpApi->bus_call_method(mpBus, gpcDest, gpcPath, gpcManager, method, &error, &reply, "ss",
                                sUnitName(name).c_str(), "replace");
    mpApi->bus_error_free(&error);
    mpApi->bus_message_unref(reply);
    return rc >= 0;
  }

  bool oUnitProperty(const std::string& name, const char* property, std::string& value) {
    if (!mpBus) return false;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    const char* path = nullptr;
    bool ok = mpApi->bus_call_method(mpBus, gpcDest, gpcPath, gpcManager, "LoadUnit", &error, &reply, "s",
                                 sUnitName(name).c_str()) >= 0 &&
              mpApi->bus_message_read(reply, "o", &path) >= 0;
    std::string unitPath = ok ? path : "";
    mpApi->bus_message_unref(reply);
    mpApi->bus_error_free(&error);
    if (!ok) return false;
    char* text = nullptr;
    ok = mpApi->bus_get_property_string(mpBus, gpcDest, unitPath.c_str(), gpcUnit, property, &error, &text) >= 0;
    if (ok) value = text;
    free(text);
    mpApi->bus_error_free(&error);
    return ok;
  }

  const SSystemdApi* mpApi;
  sd_bus* mpBus = nullptr;
};

}  // namespace

std::unique_ptr<IServiceControl> pOpenSystemdControl() { return std::make_unique<CSystemdControl>(); }
