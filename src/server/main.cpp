/*
 * Passes the command line to ServerMain::Run and exits with its result.
 */
#include "server/ServerMain.h"

int main(int argc, char** argv) { return tempodash::server::ServerMain::Run(argc, argv); }
