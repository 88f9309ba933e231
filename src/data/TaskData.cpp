/*
 * Turns one element of the task file into a task, reading each member as text first and converting
 * it after, so a missing member or bad number throws before a half-filled task gets out.
 */
#include "data/TaskData.h"

#include <stdexcept>

#include "core/NumberParse.h"

namespace tempodash {

namespace {
std::string Member(const Json& element, const char* name) {
  auto it = element.find(name);
  if (it == element.end()) throw std::invalid_argument(std::string("a task needs \"") + name + "\"");
  return JsonText::CellText(*it);
}
}  // namespace

TaskData TaskData::FromJson(const Json& element) {
  if (!element.is_object()) throw std::invalid_argument("a task must be an object");
  TaskData data;
  data.id = NumberParse::ParseInt(Member(element, "id"));
  data.describe = Member(element, "sec");
  // This is the file's base target; TaskManager scales it for achievements once the stored claim
  // count is known.
  data.taskNum = NumberParse::ParseInt(Member(element, "taskNum"));
  data.rewardNum = NumberParse::ParseInt(Member(element, "rewardNum"));
  data.isAchievement = Member(element, "isAchievement") == "1";
  data.taskType = NumberParse::ParseInt(Member(element, "type"));
  data.rewardType = NumberParse::ParseInt(Member(element, "rewardType"));
  return data;
}

}  // namespace tempodash
