#pragma once
// The staged reaction lists of scene objects and spaces: stages split on ";",
// entries on ",", the pieces of an entry on "."; plus the stage counter rule
// and the run-wide list of tool records handed out.
#include "scene/ToolRecord.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// An object named alone, by space and name, or by space, pocket and name.
struct TObjectRef
{
    std::string mSpace;
    std::string mPocket;
    std::string mObject;
};

struct TFlagRecord
{
    std::string mName;
    int32_t mValue = 0;
    std::string mText;
};

struct TStateRecord
{
    std::string mName;
    std::string mValue;
};

using TObjectStages = std::vector<std::vector<TObjectRef>>;
using TTaskStages = std::vector<std::vector<std::string>>;
using TFlagStages = std::vector<std::vector<TFlagRecord>>;
using TStateStages = std::vector<std::vector<TStateRecord>>;

// Always replaces the list; the alternative is read when the value is empty.
void ReadStageObjectLists(const std::string& value, const std::string& alternative, TObjectStages& out);
// These three keep the list as it was when the value is empty.
void ReadStageTaskLists(const std::string& value, TTaskStages& out);
void ReadStageFlagLists(const std::string& value, TFlagStages& out);
void ReadStageStateLists(const std::string& value, TStateStages& out);

// The "tools" records (name, give mode "true"/"false"/other, second name)
// and the "toolsae" records (exactly name and "true" or anything else).
void ReadToolRecords(const std::string& value, TObject* owner, std::vector<std::unique_ptr<TToolRecord>>& out);
void ReadToolRecordsAe(const std::string& value, std::vector<std::unique_ptr<TToolRecord>>& out);

// Grows the index by one unless it already stands at limit - 1 or beyond.
bool AdvanceStageIndex(int32_t& index, int32_t limit);
// True when the index stands at its last stage (limit - 1) or past it,
// compared in 64 bits as AdvanceStageIndex does.
bool StageIndexAtLimit(int32_t index, int32_t limit);

// Copies of every tool record handed out in this run; only ever grows.
std::vector<TToolRecord>& GivenToolRecords();
