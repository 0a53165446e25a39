/*
 * Splits a float play time into whole hours, minutes and seconds and joins them with the localised
 * unit words. Every part is taken from the same clamped whole-second count.
 */
#include "scene/TimeValue.h"

#include "app/Termins.h"
#include "common/ClampToInt.h"

namespace {

// Whole seconds; a time past int's range is held at its ends.
int32_t WholeTimeSeconds(float seconds)
{
    return ClampToInt32(seconds);
}

} // namespace

int32_t TTimeValue::GetSeconds() const
{
    // For 3725 seconds: 3725 % 60 = 5.
    return WholeTimeSeconds(mSeconds) % 60;
}

int32_t TTimeValue::GetMinutes() const
{
    const int32_t t = WholeTimeSeconds(mSeconds);
    // For 3725 seconds: 3725 / 60 = 62, less (3725 / 3600) * 60 = 60, gives 2.
    return t / 60 - (t / 3600) * 60;
}

WString FormatTimeSpan(const TTimeValue& time)
{
    return FormatTimeSpan(time, IsJapanese());
}

WString FormatTimeSpan(const TTimeValue& time, bool japanese)
{
    const int32_t t = WholeTimeSeconds(time.mSeconds);
    TTermins* termins = TTermins::Instance();
    // Japanese text separates the parts with a space instead of a comma.
    const WString separator = StringToWide(japanese ? " " : ", ");
    const WString space = StringToWide(" ");
    return StringToWide(FormatString("%d", t / 3600)) + space + termins->GetWText("hours") + separator +
           StringToWide(FormatString("%d", time.GetMinutes())) + space + termins->GetWText("minutes") + separator +
           StringToWide(FormatString("%d", time.GetSeconds())) + space + termins->GetWText("secundes");
}
