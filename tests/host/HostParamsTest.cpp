/*
 * Feeds raw text from the host through splitHostLines and then hostParam, and compares the value
 * found for a name. The cases fix the line breaks accepted, how names match and what happens to
 * blanks and bytes beyond ASCII.
 */
#include "host/HostParams.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char *text;
    const char *name;
    const char *expected;
};

class HostParam : public ::testing::TestWithParam<Case> {};

TEST_P(HostParam, FindsTheValueAsTheHostWroteIt)
{
    const Case &c = GetParam();
    EXPECT_EQ(host::hostParam(host::splitHostLines(c.text), QString::fromLatin1(c.name)), QString::fromUtf8(c.expected));
}

// Names match without regard to case, but blanks count: "PASSWORD = x" is found only under the
// name with its trailing blank, and its value keeps the leading one. A line is split at the first
// equals sign, so a=b=c survives whole. The first of two equal names wins, and a missing name
// gives an empty text. Byte E9 is read as é and 80 as the euro sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostParam,
    ::testing::Values(
        Case{"SERVER NAME=srv\r\nUSER NAME=ana\r\n", "USER NAME", "ana"},
        Case{"server name=srv\r\nuser name=ana", "SERVER NAME", "srv"},
        Case{"Server Name=srv", "SERVER NAME", "srv"},
        Case{"PASSWORD=a=b=c\r\n", "PASSWORD", "a=b=c"},
        Case{"PASSWORD = x\r\n", "PASSWORD", ""},
        Case{"PASSWORD = x\r\n", "PASSWORD ", " x"},
        Case{"USER NAME= ana \r\n", "USER NAME", " ana "},
        Case{"A=1\nB=2\rC=3\r\nD=4", "C", "3"},
        Case{"A=1\nB=2\rC=3\r\nD=4", "D", "4"},
        Case{"\r\n\r\nX=1\r\n\r\n", "X", "1"},
        Case{"X=first\r\nX=second", "X", "first"},
        Case{"OTHER=1", "DEFAULT COMPANY", ""},
        Case{"PASSWORD=s\xe9nha\x80", "PASSWORD", "s\xc3\xa9nha\xe2\x82\xac"},
        Case{"", "USER NAME", ""}));

} // namespace
