// A registry of the test's own with the application key Software\Org\App.
#pragma once

#include <QCoreApplication>

#include "temp_registry.h"

class FenestraAppRegistry : public TempRegistry {
 protected:
  void SetUp() override {
    TempRegistry::SetUp();
    QCoreApplication::setOrganizationName("Org");
    QCoreApplication::setApplicationName("App");
  }
};
