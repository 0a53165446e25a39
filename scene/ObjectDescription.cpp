// TObject: reading the description element.
#include "scene/Object.h"

#include "app/Log.h"
#include "scene/Executer.h"

// Clear() runs first, so fields read with their own value as the default (phint, active, moveable,
// cachergb, drawz and others) fall back to whatever Clear() leaves in them. The steps after that
// are ordered on purpose: the tool records need maxclicks already read, and the executer default
// needs the tool records.
void TObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    Clear();
    const TXmlElement* e = element;
    const bool useFolder = XmlGetBool(e, "udf", true);
    const std::string image = XmlGetString(e, "name", "");
    // An empty name gives no image. When udf is true (the default) and a folder is given, the two
    // are joined with no separator added: folder "r1/" and name "door.png" give "r1/door.png".
    // Otherwise the name goes under "textures/".
    if (image.empty())
        mImageName.clear();
    else if (useFolder && !folder.empty())
        mImageName = folder + image;
    else
        mImageName = "textures/" + image;
    mName = XmlGetString(e, "id", "");
    // The loops below index these tables by position in mTargets and mAfterToolTargets, so each
    // array must be no longer than its table and must keep the same order.
    static const char* const kTargetKeys[] = {"room", "roomxo", "pocket", "minigame", "dialog", "dialog2"};
    static const char* const kAfterToolKeys[] = {"roomaftertool",     "roomxoaftertool", "pocketaftertool",
                                                 "minigameaftertool", "dialogaftertool", "dialogaftertool2"};
    for (size_t i = 0; i < mTargets.size(); ++i)
        mTargets[i] = XmlGetString(e, kTargetKeys[i], "");
    for (size_t i = 0; i < mAfterToolTargets.size(); ++i)
        mAfterToolTargets[i] = XmlGetString(e, kAfterToolKeys[i], "");
    mSounds[kSoundClick] = XmlGetString(e, "sound", "");
    // Only these two sounds have non-empty defaults. The others stay empty when their attribute is
    // absent.
    mSounds[kSoundTool] = XmlGetString(e, "soundtool", "drop_tool");
    mSounds[kSoundNeedTool] = XmlGetString(e, "soundneedtool", "need_tool");
    mSounds[kSoundMouseEnter] = XmlGetString(e, "soundmouseenter", "");
    mSounds[kSoundMouseLeave] = XmlGetString(e, "soundmouseleave", "");
    XmlGetStringList(e, "sounda", ',', mActivationSounds);
    mEffectorName = XmlGetString(e, "effector", "");
    mParentHint = XmlGetBool(e, "phint", mParentHint);
    mClickable = XmlGetBool(e, "onclick", true);
    mActive = XmlGetBool(e, "active", mActive);
    SetHintMode(XmlGetString(e, "hint_mod", "default"));
    mMoveable = XmlGetBool(e, "moveable", mMoveable);
    XmlGetStringList(e, "tooltoopenpocket", ',', mToolsToOpenPocket);
    XmlGetStringList(e, "tooltoopenminigame", ',', mToolsToOpenMinigame);
    XmlGetStringList(e, "tool", ',', mTools);
    // The short key "c" wins. "cursor" is read only when "c" is absent or empty.
    mCursorName = XmlGetString(e, "c", "");
    if (mCursorName.empty())
        mCursorName = XmlGetString(e, "cursor", "");
    mHideAfterTakeTool = XmlGetBool(e, "hideaftertaketool", mHideAfterTakeTool);
    XmlGetStringList(e, "hint", ',', mHintTexts[kHintPlain]);
    XmlGetStringList(e, "hintlocked", ',', mHintTexts[kHintLocked]);
    XmlGetStringList(e, "hinttool", ',', mHintTexts[kHintTool]);
    std::vector<TXmlElement*> wrongToolHints;
    XmlGetChildren(e, "wrongtoolhint", wrongToolHints);
    // Cleared before the append loop, so each child element adds one entry: its tool name plus its
    // comma-separated hints.
    mWrongToolHints.clear();
    for (const TXmlElement* child : wrongToolHints)
    {
        TWrongToolHint hint;
        hint.mTool = XmlGetString(child, "tool", "");
        XmlGetStringList(child, "hints", ',', hint.mHints);
        mWrongToolHints.push_back(std::move(hint));
    }
    // An absent or empty hintexe falls back to the "hint" executer, so the registry is always
    // asked for one.
    std::string hintExecuter = XmlGetString(e, "hintexe", "");
    if (hintExecuter.empty())
        hintExecuter = "hint";
    mHintExecuter = TExecuterRegistry::Find(hintExecuter);
    mDrawType = XmlGetInt(e, "drawtype", mDrawType);
    mMaxClicks = XmlGetInt(e, "maxclicks", kNoStageLimit);
    mMaxToolClicks = XmlGetInt(e, "maxclickstool", kNoStageLimit);
    // The trailing argument is a second attribute name ("fc", "ftc" and the like below) read for
    // the same field. freezetoolclicks is the only one of these counters with a default of 1.
    mFreezeClicks = XmlGetInt(e, "freezeclicks", kNoStageLimit, "fc");
    mFreezeToolClicks = XmlGetInt(e, "freezetoolclicks", 1, "ftc");
    mClickDelay = XmlGetFloat(e, "delayclick", 0.0f);
    mCheckOnlyBounds = XmlGetBool(e, "cob", false, "checkonlybounds");
    mKeepColourCopy = XmlGetBool(e, "cachergb", mKeepColourCopy);
    // Because this runs after the read, an object with a tool list whose maxclickstool is absent,
    // or equal to kNoStageLimit, gets exactly one tool click.
    if (!mTools.empty() && mMaxToolClicks == kNoStageLimit)
        mMaxToolClicks = 1;
    // testalpha is a percentage scaled to 0..255 with integer division: the default 25 gives
    // 25*255/100 = 63. The 64-bit product keeps large inputs from overflowing before the division.
    mAlphaThreshold = int32_t(int64_t(XmlGetInt(e, "testalpha", 25)) * 255 / 100);
    mVisible = XmlGetBool(e, "v", true, "visible");
    mDummy = XmlGetBool(e, "d", false, "dummy");
    mHideOnClick = XmlGetBool(e, "hideonclick", false);
    mHoldToolAfterUse = XmlGetInt(e, "holdtoolafteruse", 0);
    mLocked = XmlGetBool(e, "locked", false, "l");
    mAlpha = XmlGetFloat(e, "a", mAlpha, "alpha");
    // Degrees to radians: 90 becomes about 1.5708.
    mAngle = XmlGetFloat(e, "angle", 0.0f) * 0.017453292f;
    const float scale = XmlGetFloat(e, "scale", 1.0f);
    mScaleX = scale;
    mScaleY = scale;
    // A per-axis value replaces the uniform scale only when it differs from 1.0. So scale="2" with
    // scalex="1" still leaves mScaleX at 2.
    const float scaleX = XmlGetFloat(e, "scalex", 1.0f);
    if (scaleX != 1.0f)
        mScaleX = scaleX;
    const float scaleY = XmlGetFloat(e, "scaley", 1.0f);
    if (scaleY != 1.0f)
        mScaleY = scaleY;
    mHandY = XmlGetInt(e, "hpy", 0);
    mHandX = XmlGetInt(e, "hpx", 0);
    const std::string blend = XmlGetString(e, "blendmode", "");
    // "additive" maps to 2 and "multiplicative" to 3. Any other text, an absent attribute
    // included, maps to 1.
    mBlendMode = blend == "additive" ? 2 : blend == "multiplicative" ? 3 : 1;
    mGlintX = XmlGetInt(e, "bx", 0);
    mGlintY = XmlGetInt(e, "by", 0);
    mStartX = XmlGetFloat(e, "x", 0.0f);
    mStartY = XmlGetFloat(e, "y", 0.0f);
    mW = XmlGetFloat(e, "w", 0.0f);
    mH = XmlGetFloat(e, "h", 0.0f);
    // Read only after x and y are stored, and truncated toward zero into int32.
    mDesignX = int32_t(GetX());
    mDesignY = int32_t(GetY());
    mTag = XmlGetFloat(e, "tag", 0.0f);
    // Must run after maxclicks is read, because it may replace the unset limit. Must also run
    // before the exe default, which tests mToolRecords.
    ReadToolRecordLists(e);
    ReadReactionLists(e);
    std::string executer = XmlGetString(e, "exe", "");
    // With no exe and at least one tool record, the default is "tool" when no tool list was given
    // and "toolaftertool" otherwise. With no exe and no records, mExecuter stays null.
    if (executer.empty() && !mToolRecords.empty())
        executer = mTools.empty() ? "tool" : "toolaftertool";
    mExecuter = executer.empty() ? nullptr : TExecuterRegistry::Find(executer);
    mToolPower = XmlGetFloat(e, "toolpower", -1.0f);
    mTcx = XmlGetInt(e, "tcx", 0);
    mTcy = XmlGetInt(e, "tcy", 0);
    int quad[4] = {0, 0, 0, 0};
    // The quad is dot-separated. Its third and fourth values become the frame width and height.
    // Without texrects, mFrames is left as it was.
    if (XmlGetIntQuad(quad, ".", e, "texrects"))
        ReadFrameStrip(e, quad[2], quad[3]);
    mIgnoreSubObjects = XmlGetBool(e, "ignoresubobjects", false);
    mSkipOwnerOffset = XmlGetBool(e, "skipowneroffset", false);
    int clip[4] = {0, 0, 0, 0};
    // The return value is ignored here. The quad starts as zeros before the read.
    XmlGetIntQuad(clip, ".", e, "cliprect");
    mClipRect = {clip[0], clip[1], clip[2], clip[3]};
    mCanRunXoEffect = XmlGetBool(e, "canrunxoeffect", mCanRunXoEffect);
    mDrawChildrenFirst = XmlGetBool(e, "drawchildsfirst", mDrawChildrenFirst);
    mDrawLayer = XmlGetInt(e, "drawz", mDrawLayer);
    mAllowClickWithTool = XmlGetBool(e, "allowclickwithtool", mAllowClickWithTool);
    mSolved = false;
}

// Cuts a texture into a grid of equal frames, left to right and then top to bottom. With frame
// width 64 and texw 256 there are 4 per row, so frame 5 spans left 64..128 and one frame height
// down.
void TObject::ReadFrameStrip(const TXmlElement* element, int frameWidth, int frameHeight)
{
    const int frames = XmlGetInt(element, "frames", 0);
    const int textureWidth = XmlGetInt(element, "texw", 0);
    // A strip needs at least one frame per row; a frame count beyond any
    // picture would only allocate.
    constexpr int kMaxFrames = 4096;
    // A width below 1 would divide by zero in perRow. A texw narrower than one frame would make
    // perRow 0. Either way, and also for too many frames, the strip is dropped and animation mode
    // reset to 0.
    if (frameWidth < 1 || textureWidth < frameWidth || frames > kMaxFrames)
    {
        LOG("object %s: no frame strip (frame width %d, texw %d, frames %d)", mName.c_str(), frameWidth,
            textureWidth, frames);
        mFrames.clear();
        mAnimMode = 0;
        return;
    }
    // A frame count of 0 or below skips the resize. Any frames already in mFrames keep their count
    // and get recomputed.
    if (frames > 0)
        mFrames.resize(size_t(frames));
    const int perRow = textureWidth / frameWidth;
    for (size_t i = 0; i < mFrames.size(); ++i)
    {
        TFrameRect& f = mFrames[i];
        // The products are formed in 64 bits and then truncated to int32.
        const int64_t index = int64_t(i);
        const int64_t left = int64_t(frameWidth) * (index % perRow);
        const int64_t top = int64_t(frameHeight) * (index / perRow);
        f.left = int32_t(left);
        f.top = int32_t(top);
        f.right = int32_t(left + frameWidth);
        f.bottom = int32_t(top + frameHeight);
    }
    mFrameIndex = XmlGetInt(element, "startframe", 0);
    mFrameDelay = XmlGetFloat(element, "framedelay", 0.0f);
    // An unknown or absent animmode leaves mAnimMode unchanged. Only the rejection path above sets
    // it to 0.
    const std::string mode = XmlGetString(element, "animmode", "");
    if (mode == "loop")
        mAnimMode = 1;
    else if (mode == "noloop")
        mAnimMode = 2;
}

// Fills the per-stage lists an object applies after an event, a tool use or a click. Each
// attribute can come under a long key or a short alternative, and both strings are handed to the
// stage parser.
void TObject::ReadReactionLists(const TXmlElement* element)
{
    struct Keys
    {
        int kind;
        int moment;
        const char* key;
        const char* alt;
    };
    // Each row addresses mReactions by kind and moment, so row order does not matter. The "cf"
    // kinds have no after-event row.
    static const Keys kObjectKeys[] = {
        {kReactUnlock, kAfterEvent, "unlockafterevent", "uae"},
        {kReactUnlock, kAfterTool, "unlockaftertool", "uat"},
        {kReactUnlock, kAfterClick, "unlockafterclick", "uac"},
        {kReactDeactivate, kAfterEvent, "deactivateafterevent", "dae"},
        {kReactDeactivate, kAfterTool, "deactivateaftertool", "dat"},
        {kReactDeactivate, kAfterClick, "deactivateafterclick", "dac"},
        {kReactActivate, kAfterEvent, "activateafterevent", "aae"},
        {kReactActivate, kAfterTool, "activateaftertool", "aat"},
        {kReactActivate, kAfterClick, "activateafterclick", "aac"},
        {kReactShow, kAfterEvent, "visibleafterevent", "vae"},
        {kReactShow, kAfterTool, "visibleaftertool", "vat"},
        {kReactShow, kAfterClick, "visibleafterclick", "vac"},
        {kReactHide, kAfterEvent, "hideafterevent", "hae"},
        {kReactHide, kAfterTool, "hideaftertool", "hat"},
        {kReactHide, kAfterClick, "hideafterclick", "hac"},
        {kReactShowCf, kAfterTool, "visibleaftertoolcf", "vatcf"},
        {kReactShowCf, kAfterClick, "visibleafterclickcf", "vaccf"},
        {kReactHideCf, kAfterTool, "hideaftertoolcf", "hatcf"},
        {kReactHideCf, kAfterClick, "hideafterclickcf", "haccf"},
        {kReactLock, kAfterEvent, "lockafterevent", "lae"},
        {kReactLock, kAfterTool, "lockaftertool", "lat"},
        {kReactLock, kAfterClick, "lockafterclick", "lac"},
        {kReactEffector, kAfterTool, "effaftertool", "eat"},
        {kReactEffector, kAfterClick, "effafterclick", "eac"},
        {kReactEffector, kAfterEvent, "effafterevent", "eae"},
        {kReactEffectors, kAfterEvent, "effsafterevent", "esae"},
        {kReactEffectors, kAfterTool, "effsaftertool", "esat"},
        {kReactEffectors, kAfterClick, "effsafterclick", "esac"},
    };
    for (const Keys& keys : kObjectKeys)
        ReadStageObjectLists(XmlGetString(element, keys.key, ""), XmlGetString(element, keys.alt, ""),
                             mReactions[keys.kind][keys.moment]);
    // Prefix picks the moment: none means click, "t" means tool, "e" means event. A trailing "r"
    // fills the remove list instead of the add list.
    ReadStageTaskLists(XmlGetString(element, "tasks", ""), mAddTasks[kAfterClick]);
    ReadStageTaskLists(XmlGetString(element, "ttasks", ""), mAddTasks[kAfterTool]);
    ReadStageTaskLists(XmlGetString(element, "tasksr", ""), mRemoveTasks[kAfterClick]);
    ReadStageTaskLists(XmlGetString(element, "ttasksr", ""), mRemoveTasks[kAfterTool]);
    ReadStageTaskLists(XmlGetString(element, "etasks", ""), mAddTasks[kAfterEvent]);
    ReadStageTaskLists(XmlGetString(element, "etasksr", ""), mRemoveTasks[kAfterEvent]);
    // These are matched to mObjectLists by position, in groups of a, r and c, each for click, tool
    // and event. The loop bound is mObjectLists.size(), so that array must not outgrow these nine
    // keys.
    static const char* const kPlainKeys[] = {
        "aobjafterclick", "aobjaftertool", "aobjafterevent", "robjafterclick", "robjaftertool",
        "robjafterevent", "cobjafterclick", "cobjaftertool", "cobjafterevent",
    };
    for (size_t i = 0; i < mObjectLists.size(); ++i)
        XmlGetStringList(element, kPlainKeys[i], ',', mObjectLists[i]);
    // Flags and states follow the same prefix rule as the task keys.
    ReadStageFlagLists(XmlGetString(element, "flags", ""), mFlags[kAfterClick]);
    ReadStageFlagLists(XmlGetString(element, "tflags", ""), mFlags[kAfterTool]);
    ReadStageFlagLists(XmlGetString(element, "eflags", ""), mFlags[kAfterEvent]);
    ReadStageStateLists(XmlGetString(element, "states", ""), mStates[kAfterClick]);
    ReadStageStateLists(XmlGetString(element, "tstates", ""), mStates[kAfterTool]);
    ReadStageStateLists(XmlGetString(element, "estates", ""), mStates[kAfterEvent]);
}

void TObject::ReadToolRecordLists(const TXmlElement* element)
{
    ReadToolRecords(XmlGetString(element, "tools", ""), this, mToolRecords);
    // One click stage per record unless the description set its own limit.
    if (!mToolRecords.empty() && mMaxClicks == kNoStageLimit)
        mMaxClicks = static_cast<int32_t>(mToolRecords.size());
    // Unlike "tools", this reader is not given the object.
    ReadToolRecordsAe(XmlGetString(element, "toolsae", ""), mToolRecordsAe);
}

// Text other than the three known words leaves mHintMode as it was. LoadDescription passes
// "default" when hint_mod is absent, which gives mode 0.
void TObject::SetHintMode(const std::string& text)
{
    if (text == "show_hint")
        mHintMode = 2;
    else if (text == "no_hint")
        mHintMode = 1;
    else if (text == "default")
        mHintMode = 0;
}
