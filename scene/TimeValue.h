#pragma once
// A play time in seconds and its "1 hours, 2 minutes, 5 seconds" text.
#include "app/StringUtils.h"

#include <cstdint>

struct TTimeValue
{
    // Whole seconds within the minute.
    int32_t GetSeconds() const;
    // Whole minutes within the hour.
    int32_t GetMinutes() const;

    float mSeconds = 0.0f;
};

// Hours, minutes and seconds, each always present, with the localised words
// "hours", "minutes" and "secundes"; Japanese joins them without commas.
WString FormatTimeSpan(const TTimeValue& time);
WString FormatTimeSpan(const TTimeValue& time, bool japanese);
