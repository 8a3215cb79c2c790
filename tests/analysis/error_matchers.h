#pragma once
// Matchers of the analysis's errors, for EXPECT_THAT(callable, Throws<...>(...)).
#include <gmock/gmock.h>

#include <string>

#include "analysis/common/errors.h"

namespace analysis::test {

using testing::HasSubstr;
using testing::Throws;
using testing::ThrowsMessage;

/// An InputError naming `field` whose message holds `says`.
MATCHER_P2(InputErrorOf, field, says, "an InputError of " + caption(field) + " saying \"" + std::string(says) + "\"")
{
    const std::string what = arg.what();
    *result_listener << "of " << caption(arg.field()) << ": " << what;
    return arg.field() == field && what.find(says) != std::string::npos;
}

}  // namespace analysis::test
