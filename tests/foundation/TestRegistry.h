#pragma once

#include <QObject>

#include <functional>
#include <vector>

// Several QtTest classes share one executable per area: each registers a factory, main runs them all.
using TestFactory = std::function<QObject*()>;
std::vector<TestFactory>& RegisteredTests();

template<class T>
struct TestRegistration
{
    TestRegistration()
    {
        RegisteredTests().push_back([] { return new T; });
    }
};

#define NORVANE_REGISTER_TEST(Class) static TestRegistration<Class> registration##Class
