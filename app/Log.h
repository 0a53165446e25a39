#pragma once
// The game's log: each line goes to SDL's log and to "log.txt" in the
// per-user folder, flushed at once so a crash still leaves a complete file.
#include "app/MyFile.h"

#include <mutex>

class TLogger
{
public:
    static constexpr int kLineSize = 10240;

    static TLogger* Instance();
    // Closes the file and deletes the logger; nothing may log afterwards.
    static void Destroy();
    // Lets a new log file be made after Destroy (a second run in one process).
    static void Reopen();

    // Safe from any thread: formatting and writing happen under one lock, so
    // lines from the audio thread never mix with the main thread's.
    void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));

    char mLine[kLineSize] = {};
    TMyFile mLogFile;

private:
    explicit TLogger(bool withFile);
    std::mutex mMutex;
};

// Start-up timing: while on, each line on SDL's log (not in log.txt) begins
// with "t=<ms> ", the monotonic clock in milliseconds, so that a run outside
// can set every step against the moment it started the process.
void SetLogTimeStamps(bool on);
bool LogTimeStampsOn();
// One line on SDL's log only (stamped when stamps are on): marks for the
// timing run that have no place in the player's log, or come before it exists.
void LogMark(const char* text);

// Chatty diagnostics: formats nothing and writes nothing.
inline void LogDebug(TLogger*, const char*, ...) {}

// Shorthand for TLogger::Instance()->Printf.
#define LOG(...) TLogger::Instance()->Printf(__VA_ARGS__)
