// A launch that raises the player's coins by one, again and again, printing
// each value once its setter has returned. The crash-safety test kills it at a
// random moment and checks that the record kept every printed value.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Boot.h"
#include "data/PlayerLocalData.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: coin_writer DATA_DIR COUNT\n", stderr);
    return 2;
  }
  tempodash::Boot::Configure(argv[1]);
  tempodash::PlayerLocalData::InitData();
  const int count = std::atoi(argv[2]);
  for (int i = 0; i < count; ++i) {
    tempodash::PlayerLocalData::SetCoin(tempodash::PlayerLocalData::Coin() + 1);
    std::printf("%d\n", tempodash::PlayerLocalData::Coin());
    std::fflush(stdout);
  }
  return 0;
}
