// pressel-sgml2xml: converts one SGML file into XML for the publishing
// library's workers (pressel-sgml2xml INPUT OUTPUT CATALOG).
#include "pressel/sgml_input.h"

int main(int argc, char** argv) { return iSgmlConverterMain(argc, argv); }
