#pragma once
// Star conditions: one object per key in a registry built at start-up. A
// level names its conditions per difficulty; a finished level earns one star
// for every condition its result meets.
#include "app/StringUtils.h"

#include <cstdint>
#include <string>
#include <vector>

// What the board fills in when a level is complete.
struct TMosaicLevelResult
{
    int32_t hintsUsed = 0;
    int32_t errors = 0;
    // Seconds.
    float timeUsed = 0.0f;
    float timeLimit = 0.0f;
};

class TDeziroVtar
{
public:
    virtual ~TDeziroVtar();
    virtual bool Test(const TMosaicLevelResult& result) const;
    virtual WString GetDescription(const TMosaicLevelResult& result) const;

    // Builds the registry (again, when it exists).
    static void InitStars();
    // Process end.
    static void ReleaseStars();
    // Exact, case-sensitive key; null when none.
    static TDeziroVtar* Find(const std::string& key);
    // A key the registry lacks is never earned and describes as "".
    static bool TestId(const std::string& key, const TMosaicLevelResult& result);
    static WString DescribeId(const std::string& key, const TMosaicLevelResult& result);
    // The stars a result earns with a group of keys.
    static int CountStars(const std::vector<std::string>& group, const TMosaicLevelResult& result);

    std::string mKey;
};

// A condition whose description is one localised term.
class TDeziroVtarTerm : public TDeziroVtar
{
public:
    explicit TDeziroVtarTerm(const char* term) : mTerm(term) {}
    WString GetDescription(const TMosaicLevelResult& result) const override;

    std::string mTerm;
};

class TDeziroVtarCompleteLevel : public TDeziroVtarTerm
{
public:
    TDeziroVtarCompleteLevel() : TDeziroVtarTerm("star_completelevel") {}
    bool Test(const TMosaicLevelResult& result) const override;
};

// Hints used at most mLimit. The 3hint..6hint keys allow one less than
// their names say; their texts state the real limits.
class TDeziroVtarHints : public TDeziroVtarTerm
{
public:
    TDeziroVtarHints(const char* term, int32_t limit) : TDeziroVtarTerm(term), mLimit(limit) {}
    bool Test(const TMosaicLevelResult& result) const override;

    int32_t mLimit = 0;
};

// Errors at most mLimit.
class TDeziroVtarErrors : public TDeziroVtarTerm
{
public:
    TDeziroVtarErrors(const char* term, int32_t limit) : TDeziroVtarTerm(term), mLimit(limit) {}
    bool Test(const TMosaicLevelResult& result) const override;

    int32_t mLimit = 0;
};

// The conditions by name.
class TDeziroVtar0Hint : public TDeziroVtarHints
{
public:
    TDeziroVtar0Hint() : TDeziroVtarHints("star_0hint", 0) {}
};

class TDeziroVtar1Hint : public TDeziroVtarHints
{
public:
    TDeziroVtar1Hint() : TDeziroVtarHints("star_1hint", 1) {}
};

class TDeziroVtar2Hint : public TDeziroVtarHints
{
public:
    TDeziroVtar2Hint() : TDeziroVtarHints("star_2hint", 2) {}
};

class TDeziroVtar3Hint : public TDeziroVtarHints
{
public:
    TDeziroVtar3Hint() : TDeziroVtarHints("star_3hint", 2) {}
};

class TDeziroVtar4Hint : public TDeziroVtarHints
{
public:
    TDeziroVtar4Hint() : TDeziroVtarHints("star_4hint", 3) {}
};

class TDeziroVtar5Hint : public TDeziroVtarHints
{
public:
    TDeziroVtar5Hint() : TDeziroVtarHints("star_5hint", 4) {}
};

class TDeziroVtar6Hint : public TDeziroVtarHints
{
public:
    TDeziroVtar6Hint() : TDeziroVtarHints("star_6hint", 5) {}
};

class TDeziroVtar0Error : public TDeziroVtarErrors
{
public:
    TDeziroVtar0Error() : TDeziroVtarErrors("star_0error", 0) {}
};

class TDeziroVtar1Error : public TDeziroVtarErrors
{
public:
    TDeziroVtar1Error() : TDeziroVtarErrors("star_1error", 1) {}
};

class TDeziroVtar2Error : public TDeziroVtarErrors
{
public:
    TDeziroVtar2Error() : TDeziroVtarErrors("star_2error", 2) {}
};

class TDeziroVtar3Error : public TDeziroVtarErrors
{
public:
    TDeziroVtar3Error() : TDeziroVtarErrors("star_3error", 3) {}
};

class TDeziroVtar4Error : public TDeziroVtarErrors
{
public:
    TDeziroVtar4Error() : TDeziroVtarErrors("star_4error", 4) {}
};

// At most mPercent of the time limit used.
class TDeziroVtar90Time : public TDeziroVtar
{
public:
    TDeziroVtar90Time() = default;
    bool Test(const TMosaicLevelResult& result) const override;
    // "star_time" with every "$$" replaced by the time limit as "m : ss".
    WString GetDescription(const TMosaicLevelResult& result) const override;

    int32_t mPercent = 90;
};

class TDeziroVtar85Time : public TDeziroVtar90Time
{
public:
    TDeziroVtar85Time() { mPercent = 85; }
};

class TDeziroVtar80Time : public TDeziroVtar90Time
{
public:
    TDeziroVtar80Time() { mPercent = 80; }
};

class TDeziroVtar75Time : public TDeziroVtar90Time
{
public:
    TDeziroVtar75Time() { mPercent = 75; }
};

// The time text of a limit: whole minutes (not wrapped at an hour), then
// the seconds with two digits: 605.9 s is "10 : 05".
std::string FormatStarTime(float seconds);
