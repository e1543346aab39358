#include "pilots/offices.h"

#include <gtest/gtest.h>
