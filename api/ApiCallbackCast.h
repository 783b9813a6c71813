#pragma once

// The API library takes a call's completion as an untyped pointer; this keeps the cast in one place
// and checks that the function has the callback's shape.
template<class Ret>
void* Callback(void (*function)(void* context, Ret* ret))
{
    return reinterpret_cast<void*>(function);
}
