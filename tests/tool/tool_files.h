// The files of one run of the tool: a fresh directory with in.wav and
// out.wav in it, and the echo lines the tool prints for them. A test writes
// the input it needs.
#pragma once

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <string>

class ToolFiles : public testing::Test {
protected:
    std::string Echo() const { return "input file " + in + "\noutput file " + out + "\n"; }

    TempDir dir;
    const std::string in = dir.Path("in.wav");
    const std::string out = dir.Path("out.wav");
};
