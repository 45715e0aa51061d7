// Every test process starts as the program does: the normal arithmetic
// setting, and the separator "," that the examples use.
#include <gtest/gtest.h>

#include "solver/number_text.h"

namespace {

class SolverEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        solver::InitArithmetic();
        solver::SetDecimalSeparator(',');
    }
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new SolverEnvironment);

}  // namespace
