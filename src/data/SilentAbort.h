#pragma once

#include <exception>

// Ends the whole chain of handlers after a message was already shown.
// The error guard swallows it without showing anything.
class SilentAbort : public std::exception
{
public:
    const char *what() const noexcept override { return "silent abort"; }
};
