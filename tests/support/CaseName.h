#pragma once

#include <gtest/gtest.h>

#include <string>

// Names each case of a parameterised suite after its `name` field, as the last argument of
// INSTANTIATE_TEST_SUITE_P. The field holds letters, digits and underscores only, and is unique within
// its suite; the test names then read the same in every build.
struct CaseName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return std::string(info.param.name);
    }
};
