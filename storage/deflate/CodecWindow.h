// Window types of the stream codec: window size and the writer's hash parameters.
#pragma once

struct CodecWindow {
    int size = 0;       // window size in bytes
    int hashBits = 0;   // writer's hash width
    int hashShift = 0;  // (hashBits + 2) / 3: three shifts push a byte out of the hash
};

// The parameters of window type 0, 1 or 2; false for any other type.
inline bool CodecWindowOfType(int type, CodecWindow* window)
{
    switch (type) {
        case 0: *window = {4096, 10, 4}; return true;
        case 1: *window = {8192, 11, 4}; return true;
        case 2: *window = {65536, 15, 5}; return true;
        default: return false;
    }
}
