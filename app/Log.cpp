#include "app/Log.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdio>

namespace {
std::atomic<TLogger*> gLogger{nullptr};
std::mutex gCreateMutex;
bool gClosed = false;
std::atomic<bool> gTimeStamps{false};

double MonotonicMs()
{
    // steady_clock is CLOCK_MONOTONIC here, the clock the timing run reads too.
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return double(std::chrono::duration_cast<std::chrono::microseconds>(since).count()) / 1000.0;
}

void WriteToSdlLog(const char* text)
{
    if (gTimeStamps.load(std::memory_order_relaxed))
        SDL_Log("t=%.3f %s", MonotonicMs(), text);
    else
        SDL_Log("%s", text);
}
} // namespace

void SetLogTimeStamps(bool on)
{
    gTimeStamps.store(on, std::memory_order_relaxed);
}

bool LogTimeStampsOn()
{
    return gTimeStamps.load(std::memory_order_relaxed);
}

void LogMark(const char* text)
{
    WriteToSdlLog(text ? text : "");
}

TLogger::TLogger(bool withFile)
{
    if (withFile)
        mLogFile.Open("user:log.txt", true);
}

TLogger* TLogger::Instance()
{
    TLogger* logger = gLogger.load(std::memory_order_acquire);
    if (logger)
        return logger;
    std::lock_guard<std::mutex> lock(gCreateMutex);
    logger = gLogger.load(std::memory_order_acquire);
    if (!logger)
    {
        // Once the log is closed, a late line still reaches SDL's log but never
        // reopens (and so empties) the file.
        logger = new TLogger(!gClosed);
        gLogger.store(logger, std::memory_order_release);
    }
    return logger;
}

void TLogger::Destroy()
{
    std::lock_guard<std::mutex> lock(gCreateMutex);
    TLogger* logger = gLogger.exchange(nullptr);
    gClosed = true;
    if (logger)
    {
        logger->mLogFile.Close();
        delete logger;
    }
}

void TLogger::Reopen()
{
    std::lock_guard<std::mutex> lock(gCreateMutex);
    gClosed = false;
}

void TLogger::Printf(const char* format, ...)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // A null format is an empty line.
    int length = 0;
    mLine[0] = '\0';
    if (format)
    {
        va_list args;
        va_start(args, format);
        // vsnprintf cuts a longer line to the buffer.
        length = std::vsnprintf(mLine, sizeof mLine, format, args);
        va_end(args);
    }
    if (length < 0)
        length = 0;
    if (length >= kLineSize)
        length = kLineSize - 1;
    // The text is data now: never hand it to SDL as a format.
    WriteToSdlLog(mLine);
    if (mLogFile.mFile)
    {
        std::fwrite(mLine, 1, static_cast<size_t>(length), mLogFile.mFile);
        std::fputc('\n', mLogFile.mFile);
        std::fflush(mLogFile.mFile);
    }
}
