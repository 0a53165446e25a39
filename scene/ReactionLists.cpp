/*
 * Parses staged reaction strings into nested vectors: ";" separates stages, "," separates entries
 * and "." separates the pieces of an entry. Each reader's callback fills one record according to
 * how many pieces the entry has. Tool strings become owned records, one for each ";" part. The
 * stage index helpers advance a counter and stop it at the last stage.
 */
#include "scene/ReactionLists.h"

#include "app/StringUtils.h"

#include <cstdlib>

namespace {

// Stages, then the items of each stage; a lone "," is a stage without items.
template <typename Entry, typename Fill>
void ReadStages(const std::string& value, std::vector<std::vector<Entry>>& out, Fill fill)
{
    std::vector<std::string> stages;
    SplitString(value.c_str(), ';', stages);
    // The outer and inner vectors are sized first and then filled in place, so every entry exists
    // even if the callback leaves it default.
    out.assign(stages.size(), {});
    std::vector<std::string> items;
    std::vector<std::string> pieces;
    for (size_t s = 0; s < stages.size(); ++s)
    {
        items.clear();
        SplitString(stages[s].c_str(), ',', items);
        out[s].assign(items.size(), Entry{});
        for (size_t i = 0; i < items.size(); ++i)
        {
            pieces.clear();
            SplitString(items[i].c_str(), '.', pieces);
            fill(pieces, out[s][i]);
        }
    }
}

int DecimalValue(const std::string& text)
{
    // Text that is not a number gives 0; a value too large for int is cut down by the cast.
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

} // namespace

void ReadStageObjectLists(const std::string& value, const std::string& alternative, TObjectStages& out)
{
    // The list is cleared even when both strings are empty.
    out.clear();
    const std::string& text = value.empty() ? alternative : value;
    if (text.empty())
        return;
    // An item of no pieces (only dots) or of four or more keeps empty names.
    ReadStages(text, out, [](const std::vector<std::string>& pieces, TObjectRef& ref) {
        if (pieces.size() == 1)
            ref.mObject = pieces[0];
        else if (pieces.size() == 2)
        {
            ref.mSpace = pieces[0];
            ref.mObject = pieces[1];
        }
        else if (pieces.size() == 3)
        {
            ref.mSpace = pieces[0];
            ref.mPocket = pieces[1];
            ref.mObject = pieces[2];
        }
    });
}

void ReadStageTaskLists(const std::string& value, TTaskStages& out)
{
    if (value.empty())
        return;
    std::vector<std::string> stages;
    SplitString(value.c_str(), ';', stages);
    // Assigning resets every stage before filling it, so a non-empty value replaces the whole
    // list.
    out.assign(stages.size(), {});
    for (size_t s = 0; s < stages.size(); ++s)
        SplitString(stages[s].c_str(), ',', out[s]);
}

void ReadStageFlagLists(const std::string& value, TFlagStages& out)
{
    if (value.empty())
        return;
    ReadStages(value, out, [](const std::vector<std::string>& pieces, TFlagRecord& flag) {
        // Example: "gold.5" gives value 5. "door.open" gives value 0 and text "open". "x.0" also
        // stores "0" as the text, since value 0 cannot tell a zero apart from a word.
        if (pieces.size() == 1)
            flag.mName = pieces[0];
        else if (pieces.size() == 2)
        {
            flag.mName = pieces[0];
            flag.mValue = DecimalValue(pieces[1]);
            if (flag.mValue == 0)
                flag.mText = pieces[1];
        }
        else if (pieces.size() == 3)
        {
            flag.mName = pieces[0];
            flag.mValue = DecimalValue(pieces[1]);
            flag.mText = pieces[2];
        }
    });
}

void ReadStageStateLists(const std::string& value, TStateStages& out)
{
    if (value.empty())
        return;
    ReadStages(value, out, [](const std::vector<std::string>& pieces, TStateRecord& state) {
        // Entries with any other piece count stay as empty records, so stage positions are kept.
        if (pieces.size() == 2)
        {
            state.mName = pieces[0];
            state.mValue = pieces[1];
        }
    });
}

void ReadToolRecords(const std::string& value, TObject* owner, std::vector<std::unique_ptr<TToolRecord>>& out)
{
    std::vector<std::string> records;
    SplitString(value.c_str(), ';', records);
    std::vector<std::string> parts;
    for (const std::string& text : records)
    {
        parts.clear();
        SplitString(text.c_str(), ',', parts);
        // Example: "key" gives mode 0. "key,false,lock" gives mode 1 with second name "lock".
        // "key,maybe" gives mode 2.
        if (parts.empty())
            continue;
        auto record = std::make_unique<TToolRecord>();
        record->mName = parts[0];
        if (parts.size() < 2 || parts[1] == "true")
            record->mGiveMode = 0;
        else if (parts[1] == "false")
            record->mGiveMode = 1;
        else
            record->mGiveMode = 2;
        if (parts.size() > 2)
            record->mSecondName = parts[2];
        record->mOwner = owner;
        out.push_back(std::move(record));
    }
}

void ReadToolRecordsAe(const std::string& value, std::vector<std::unique_ptr<TToolRecord>>& out)
{
    std::vector<std::string> records;
    SplitString(value.c_str(), ';', records);
    std::vector<std::string> parts;
    for (const std::string& text : records)
    {
        parts.clear();
        SplitString(text.c_str(), ',', parts);
        // Entries without exactly two parts are skipped; these records get no owner.
        if (parts.size() != 2)
            continue;
        auto record = std::make_unique<TToolRecord>();
        record->mName = parts[0];
        // "true" keeps the tool back: the record is only marked used.
        record->mGiveMode = parts[1] == "true" ? 1 : 0;
        out.push_back(std::move(record));
    }
}

bool AdvanceStageIndex(int32_t& index, int32_t limit)
{
    // Example with limit 3: the index goes from 0 to 1 and from 1 to 2, then stays at 2 and
    // returns false. With a limit of 0 or less it never advances.
    if (StageIndexAtLimit(index, limit))
        return false;
    ++index;
    return true;
}

bool StageIndexAtLimit(int32_t index, int32_t limit)
{
    // In 64 bits: a description may give any 32-bit limit.
    return int64_t(index) >= int64_t(limit) - 1;
}

std::vector<TToolRecord>& GivenToolRecords()
{
    // A function-local static, created on first use and kept until the program ends.
    static std::vector<TToolRecord> records;
    return records;
}
