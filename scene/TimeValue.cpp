#include "scene/TimeValue.h"

#include "app/Termins.h"

int32_t TTimeValue::GetSeconds() const
{
    return static_cast<int32_t>(mSeconds) % 60;
}

int32_t TTimeValue::GetMinutes() const
{
    const auto t = static_cast<int32_t>(mSeconds);
    return t / 60 - (t / 3600) * 60;
}

WString FormatTimeSpan(const TTimeValue& time)
{
    return FormatTimeSpan(time, IsJapanese());
}

WString FormatTimeSpan(const TTimeValue& time, bool japanese)
{
    const auto t = static_cast<int32_t>(time.mSeconds);
    TTermins* termins = TTermins::Instance();
    const WString separator = StringToWide(japanese ? " " : ", ");
    const WString space = StringToWide(" ");
    return StringToWide(FormatString("%d", t / 3600)) + space + termins->GetWText("hours") + separator +
           StringToWide(FormatString("%d", time.GetMinutes())) + space + termins->GetWText("minutes") + separator +
           StringToWide(FormatString("%d", time.GetSeconds())) + space + termins->GetWText("secundes");
}
