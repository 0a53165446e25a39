/*
 * Probe is a TMyWindow that writes one text line to a shared ProbeLog for each mouse, hover and
 * key call it receives, then passes most calls on to TMyWindow so the base behaviour still runs.
 * RecordingListener writes its listener callbacks into a log in the same way. Tests read the order
 * of events as one string from ProbeLog::Joined. They steer a Probe through its public fields:
 * hooks run on update, press, release and show, a flag claims keys, counters track Show and Hide,
 * and a pointer reports deletion.
 */
#pragma once
// A widget that records what reaches it, and a listener that does the same,
// for the widget and window-manager tests.
#include "ui/MyWindow.h"
#include "ui/WindowListeners.h"

#include <functional>
#include <string>
#include <vector>

struct ProbeLog
{
    std::vector<std::string> lines;
    void Add(const std::string& line) { lines.push_back(line); }
    // Joins the lines with single spaces and nothing before or after, so {"a.enter",
    // "a.move(1,1)"} gives "a.enter a.move(1,1)" and an empty log gives the empty string.
    std::string Joined() const
    {
        std::string all;
        for (const std::string& line : lines)
            all += (all.empty() ? "" : " ") + line;
        return all;
    }
    void Clear() { lines.clear(); }
};

class Probe : public TMyWindow
{
public:
    // A null parent makes a top-level window, as the manager tests use. The log may also be null:
    // the probe then writes no lines but still counts shows and hides and records update steps.
    Probe(TMyWindowContainer* parent, const std::string& name, int x, int y, int w, int h, ProbeLog* log = nullptr)
        : TMyWindow(parent), mLog(log)
    {
        mName = name;
        SetBounds(x, y, w, h);
    }
    ~Probe() override
    {
        if (mDeleted)
            *mDeleted = true;
    }

    bool Update(float dt) override
    {
        // Records the dt this widget was handed, which the fixed-step test compares with 0.016,
        // before the hook or the base update runs.
        mUpdates.push_back(dt);
        if (mOnUpdate)
            mOnUpdate();
        return TMyWindow::Update(dt);
    }
    void OnMouseDown(const TMouseEvent& e) override
    {
        // Logs first, lets the base handler run, and calls mOnDown as the very last step.
        Note("down", e);
        TMyWindow::OnMouseDown(e);
        if (mOnDown)
            mOnDown();
    }
    void OnMouseUp(const TMouseEvent& e) override
    {
        Note("up", e);
        TMyWindow::OnMouseUp(e);
        if (mOnUp)
            mOnUp();
    }
    void OnMouseMove(const TMouseEvent& e) override
    {
        Note("move", e);
        TMyWindow::OnMouseMove(e);
    }
    // Drag is only logged and not passed to TMyWindow.
    void OnMouseDrag(const TMouseEvent& e) override { Note("drag", e); }
    void OnMouseEvent3(const TMouseEvent& e) override
    {
        Note("ev3", e);
        // Modifiers get a line of their own only when non-zero, so an absent line shows they were
        // cleared before reaching the widget.
        if (mLog && e.mModifiers != 0)
            mLog->Add(mName + ".modifiers" + std::to_string(e.mModifiers));
    }
    void OnMouseEvent4(const TMouseEvent& e) override
    {
        Note("ev4", e);
        if (mLog && e.mModifiers != 0)
            mLog->Add(mName + ".modifiers" + std::to_string(e.mModifiers));
    }
    void OnMouseEnter() override
    {
        // Enter and leave are logged before the base class updates its own hover state.
        if (mLog)
            mLog->Add(mName + ".enter");
        TMyWindow::OnMouseEnter();
    }
    void OnMouseLeave() override
    {
        if (mLog)
            mLog->Add(mName + ".leave");
        TMyWindow::OnMouseLeave();
    }
    bool OnKeyDown(const TKeyEvent& e) override
    {
        if (mLog)
            mLog->Add(mName + ".key" + std::to_string(e.mKey));
        // A probe with mTakesKeys claims every key; otherwise the base handler decides. This lets
        // a test stop key forwarding at a chosen child.
        return mTakesKeys || TMyWindow::OnKeyDown(e);
    }
    void Show() override
    {
        ++mShown;
        TMyWindow::Show();
        // mOnShow runs after the base Show, so a hook can ask the manager for another screen while
        // this one is being shown.
        if (mOnShow)
            mOnShow();
    }
    void Hide() override
    {
        ++mHidden;
        TMyWindow::Hide();
    }

    // Writes "name.what(x,y)" with the event's coordinates as the widget received them.
    void Note(const char* what, const TMouseEvent& e)
    {
        if (mLog)
            mLog->Add(mName + "." + what + "(" + std::to_string(e.mX) + "," + std::to_string(e.mY) + ")");
    }

    ProbeLog* mLog = nullptr;
    // Points at a test's local flag; the destructor sets it to true, so a deletion is seen without
    // reading the freed probe.
    bool* mDeleted = nullptr;
    bool mTakesKeys = false;
    int mShown = 0;
    int mHidden = 0;
    std::vector<float> mUpdates;
    std::function<void()> mOnUpdate;
    std::function<void()> mOnDown;
    std::function<void()> mOnUp;
    std::function<void()> mOnShow;
};

class RecordingListener : public TMyWindowListener
{
public:
    explicit RecordingListener(ProbeLog* log) : mLog(log) {}
    void OnMouseDown(TMyWindow* w, const TMouseEvent& e) override
    {
        mLog->Add("L.down:" + w->mName + "(" + std::to_string(e.mX) + "," + std::to_string(e.mY) + ")");
    }
    void OnWindowAdded(TMyWindow* w) override { mLog->Add("L.added:" + w->mName); }
    void OnWindowRemoved(TMyWindow* w) override { mLog->Add("L.removed:" + w->mName); }
    // Gives the same answer for every point, so setting mAccept to false vetoes all hits on
    // windows that use this listener.
    bool AcceptPoint(TMyWindow*, int32_t, int32_t) override { return mAccept; }

    ProbeLog* mLog;
    bool mAccept = true;
};
