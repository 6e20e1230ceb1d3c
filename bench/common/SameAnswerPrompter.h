#pragma once
// A prompter for benchmarks, which run without anyone to answer: every question gets the one answer
// given, every request for input is refused.

#include "platform/Prompter.h"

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

} // namespace qx::bench
