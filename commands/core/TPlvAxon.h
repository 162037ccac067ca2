// The one object of a command class. The command table holds a pointer to each command's
// _GetInstance, and the command lives for the whole run from the first time it is asked
// for. A command whose constructor is private names this template its friend.
#pragma once

#include "params/axon/CKwzAxon.h"

template <class Axon, class Base = CKwzAxon>
class TPlvAxon : public Base {
public:
    using Base::Base;

    static IKwzAxon* _GetInstance()
    {
        static Axon axon;
        return &axon;
    }
};
