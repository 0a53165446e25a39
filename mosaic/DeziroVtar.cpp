/*
 * Keeps a registry of star conditions in gStars: InitStars creates one object per key, and Find,
 * TestId, DescribeId and CountStars look conditions up by key. The registry owns the objects;
 * ReleaseStars deletes them. Each condition tests a level result against a limit on hints, errors
 * or the share of time used, and describes itself through a localised term from TTermins.
 */
#include "mosaic/DeziroVtar.h"

#include "app/Termins.h"

namespace {
std::vector<TDeziroVtar*> gStars;

WString TermText(const std::string& key)
{
    return TTermins::Instance()->GetWText(key);
}
} // namespace

TDeziroVtar::~TDeziroVtar() = default;

// Without an override a condition is never earned and describes as empty text.
bool TDeziroVtar::Test(const TMosaicLevelResult&) const
{
    return false;
}

WString TDeziroVtar::GetDescription(const TMosaicLevelResult&) const
{
    return WString();
}

WString TDeziroVtarTerm::GetDescription(const TMosaicLevelResult&) const
{
    return TermText(mTerm);
}

// Finishing the level is enough for this star.
bool TDeziroVtarCompleteLevel::Test(const TMosaicLevelResult&) const
{
    return true;
}

// TDeziroVtar3Hint has a limit of 2, so 2 hints earn it and 3 do not.
bool TDeziroVtarHints::Test(const TMosaicLevelResult& result) const
{
    return result.hintsUsed <= mLimit;
}

bool TDeziroVtarErrors::Test(const TMosaicLevelResult& result) const
{
    return result.errors <= mLimit;
}

// Used 54 s of 60: 54 * 100 / 60 = 90, which is at most 90 and earns the 90% star; 55 s gives
// about 91.7 and fails.
bool TDeziroVtar90Time::Test(const TMosaicLevelResult& result) const
{
    // A limit of 0 gives infinity or NaN: never earned.
    return float(mPercent) >= result.timeUsed * 100.0f / result.timeLimit;
}

std::string FormatStarTime(float seconds)
{
    // The value is clamped before the int64_t conversion. Negative seconds and NaN fail both tests
    // and print as "0 : 00".
    int64_t s = 0;
    if (seconds >= 2147483647.0f)
        s = 2147483647;
    else if (seconds > 0.0f)
        s = int64_t(seconds);
    const int minutes = int(s / 60);
    const int rest = int(s % 60);
    // 65 s gives minutes 1 and rest 5, so the zero-padded branch prints "1 : 05".
    return rest > 9 ? FormatString("%d : %d", minutes, rest) : FormatString("%d : 0%d", minutes, rest);
}

WString TDeziroVtar90Time::GetDescription(const TMosaicLevelResult& result) const
{
    WString text = TermText("star_time");
    const WString time = StrToWStr(FormatStarTime(result.timeLimit));
    const WString mark = u"$$";
    // The search goes on after the inserted time, so text that was just inserted is never searched
    // again.
    for (size_t at = text.find(mark); at != WString::npos; at = text.find(mark, at + time.size()))
        text.replace(at, mark.size(), time);
    return text;
}

// Releasing first keeps a second call from duplicating keys or leaking the old objects.
void TDeziroVtar::InitStars()
{
    ReleaseStars();
    // The key is set after construction because the condition classes take no key in their
    // constructors.
    auto add = [](const char* key, TDeziroVtar* star) {
        star->mKey = key;
        gStars.push_back(star);
    };
    add("complete", new TDeziroVtarCompleteLevel());
    add("0hint", new TDeziroVtar0Hint());
    add("1hint", new TDeziroVtar1Hint());
    add("2hint", new TDeziroVtar2Hint());
    add("3hint", new TDeziroVtar3Hint());
    add("4hint", new TDeziroVtar4Hint());
    add("5hint", new TDeziroVtar5Hint());
    add("6hint", new TDeziroVtar6Hint());
    add("0error", new TDeziroVtar0Error());
    add("1error", new TDeziroVtar1Error());
    add("2error", new TDeziroVtar2Error());
    add("3error", new TDeziroVtar3Error());
    add("4error", new TDeziroVtar4Error());
    // "5error" allows 4 errors, as "4error" does.
    add("5error", new TDeziroVtar4Error());
    add("75time", new TDeziroVtar75Time());
    add("80time", new TDeziroVtar80Time());
    add("85time", new TDeziroVtar85Time());
    add("90time", new TDeziroVtar90Time());
}

void TDeziroVtar::ReleaseStars()
{
    for (TDeziroVtar* star : gStars)
        delete star;
    gStars.clear();
}

// A linear scan that returns the first match in insertion order.
TDeziroVtar* TDeziroVtar::Find(const std::string& key)
{
    for (TDeziroVtar* star : gStars)
        if (star->mKey == key)
            return star;
    return nullptr;
}

bool TDeziroVtar::TestId(const std::string& key, const TMosaicLevelResult& result)
{
    const TDeziroVtar* star = Find(key);
    return star && star->Test(result);
}

WString TDeziroVtar::DescribeId(const std::string& key, const TMosaicLevelResult& result)
{
    const TDeziroVtar* star = Find(key);
    return star ? star->GetDescription(result) : WString();
}

// A key that appears twice in a group is tested, and can count, twice.
int TDeziroVtar::CountStars(const std::vector<std::string>& group, const TMosaicLevelResult& result)
{
    int stars = 0;
    for (const std::string& key : group)
        if (TestId(key, result))
            ++stars;
    return stars;
}
