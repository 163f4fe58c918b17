// zeran-setup with the fake service manager in place of the system's (the
// test machines have no systemd): the written unit files are what the test
// reads.
#include "fake_services_main.h"

int main() { return iGoWithFakeServices(); }
