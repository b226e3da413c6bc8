// The tests' precompiled header (cmake/QtTest.cmake) is made with this empty file.
