// Analysis of a failed opening: which product the connection string names
// and what the local configuration says about it.
#pragma once

#include <string>

enum class eLoginMode { None, WindowsOnly, Mixed };

// "Provider=sqloledb" in any letter case.
bool oIsSqlServerConnection(const std::string& connection);
// An Access driver string ("Microsoft Access Driver", "*.mdb", "*.accdb",
// exact case) while no driver for Access files is installed.
bool oIsAccessDriverMissing(const std::string& connection);
// The host and instance behind ";Server=" when they denote a local instance.
bool oLocalInstance(const std::string& connection, std::string& instance);
// The login mode of the local instance the connection string names.
eLoginMode eProbeLoginMode(const std::string& connection);
// The file-database driver that stands in for the Access driver is present.
bool oIsFileDatabaseDriverInstalled();
