// What most test files of a program include, parsed once per test program.
#pragma once

#include "precompiled.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#if __has_include(<QTest>)
#include <QSignalSpy>
#include <QTest>
#endif
