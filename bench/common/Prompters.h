#pragma once
// Prompters for benchmarks, which run without anyone to answer: one that gives every question the one
// answer given, and one that stops the benchmark at the first message (a dialog shown offscreen would
// wait for a click for ever).

#include "platform/Prompter.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace qx::bench {

class SameAnswerPrompter : public TPrompter {
public:
    explicit SameAnswerPrompter(int Answer = mr::Ok) : FAnswer(Answer) {}
    int Show(const TPromptRequest&) override { return FAnswer; }
    bool InputQuery(const std::string&, const std::string&, std::string&) override { return false; }

private:
    int FAnswer;
};

class StoppingPrompter : public TPrompter {
public:
    int Show(const TPromptRequest& Request) override { Stop(Request.Text); }
    bool InputQuery(const std::string& Caption, const std::string&, std::string&) override { Stop(Caption); }

private:
    [[noreturn]] static void Stop(const std::string& Text)
    {
        std::fprintf(stderr, "the benchmark met a message it cannot answer: %s\n", Text.c_str());
        std::fflush(stdout);
        std::_Exit(1);
    }
};

} // namespace qx::bench
