#pragma once

#include <QObject>

#include <functional>
#include <map>
#include <string>

// Several QtTest classes share one executable per area: each registers a factory, main runs them all
// in the order of their class names, so the order does not depend on the link.
using TestFactory = std::function<QObject*()>;
std::map<std::string, TestFactory>& RegisteredTests();

template<class T>
struct TestRegistration
{
    explicit TestRegistration(const char* name)
    {
        RegisteredTests()[name] = [] { return new T; };
    }
};

#define NORVANE_REGISTER_TEST(Class) static TestRegistration<Class> registration##Class(#Class)
