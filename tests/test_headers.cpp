// The precompiled test headers are made for this file and shared by the test programs.
