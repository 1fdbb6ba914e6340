/*
 * Sends one prefixed line to standard error in a single unbuffered write.
 */
#include "jobhandler/console.h"

#include <unistd.h>

void SayOnConsole(const std::string& line) {
    const std::string text = "job handler: " + line + "\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
}
