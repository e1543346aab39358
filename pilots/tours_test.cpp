#include "pilots/tours.h"

#include <gtest/gtest.h>
