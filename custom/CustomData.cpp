#include "CustomData.h"

CustomData::CustomData() = default;

CustomData::~CustomData() = default;
