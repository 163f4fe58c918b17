// Registration of the Qt Test classes that main.cpp runs in turn.
#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

inline std::vector<std::function<std::unique_ptr<QObject>()>>& QtTestClasses() {
  static std::vector<std::function<std::unique_ptr<QObject>()>> classes;
  return classes;
}

template <class T>
struct SRegisterQtTest {
  SRegisterQtTest() {
    QtTestClasses().push_back([] { return std::unique_ptr<QObject>(new T); });
  }
};
