#pragma once
// Panel ids. UIManager::UInames holds each id's template name; 14 is unused.
namespace tempodash {

enum class UIType : int {
  SETTING = 0,
  GRADE = 1,
  COINSHOP = 2,
  LIFESHOP = 3,
  MAIN = 4,
  THEME_MAIN = 5,
  GAMEOVER = 6,
  REVIVE = 7,
  DOWNLOAD = 8,
  TIP = 9,
  MOREGAME = 10,
  RANK = 11,
  RATE = 12,
  DAILY = 13,
  TASK = 15,
  TRIAL = 16,
  MATCH = 17,
  BATTLEEND = 18,
  CHALLENGE = 19,
  WARNING = 20,
  GUIDER = 21,
  CHESTREWARDS = 22,
  PROTOCOl = 23,
  CHECKNET = 24,
  CALIBRATION = 25,
};

}  // namespace tempodash
