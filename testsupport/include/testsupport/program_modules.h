#pragma once
// Program modules of a test's own in the process's module chain. The chain
// outlives the test and its device root: the modules are closed when the
// test ends, so a later test opens its own from its own resources and does
// not meet this one's as "the program" or in its searches.
//
//   testsupport::ProgramModules programs;   // a fixture member
//   programs.Add("OVDialogs");              // once its resources are in place
//
// (Header only: it needs the application framework, which the tests that
// use it link.)
#include <string_view>
#include <vector>

#include "app/module_chain.h"

namespace testsupport {

class ProgramModules {
public:
    ProgramModules() = default;
    ~ProgramModules() {
        for (HINSTANCE module : modules_) app::Modules().Close(module);
    }
    ProgramModules(const ProgramModules&) = delete;
    ProgramModules& operator=(const ProgramModules&) = delete;

    HINSTANCE Add(std::string_view name) {
        HINSTANCE module = app::Modules().AddProgram(name);
        modules_.push_back(module);
        return module;
    }

private:
    std::vector<HINSTANCE> modules_;
};

}  // namespace testsupport
