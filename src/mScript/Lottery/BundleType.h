#pragma once

// Lets a caller ask a lottery table for a bundle of one kind.
enum class BundleType { TypeA = 0, TypeB = 1, TypeC = 2 };
