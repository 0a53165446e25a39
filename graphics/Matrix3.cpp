/*
 * Matrix product and scaling over the 2 x 2 part, with the translation row carried over from the
 * left operand.
 */
#include "graphics/Matrix3.h"

TMatrix3 TMatrix3::Multiply(const TMatrix3& a, const TMatrix3& b)
{
    TMatrix3 r;
    for (int i = 0; i < 2; ++i)
    {
        r.At(i, 0) = a.At(i, 0) * b.At(0, 0) + a.At(i, 1) * b.At(1, 0);
        r.At(i, 1) = a.At(i, 0) * b.At(0, 1) + a.At(i, 1) * b.At(1, 1);
        r.At(i, 2) = 0.0f;
    }
    r.At(2, 0) = a.At(2, 0);
    r.At(2, 1) = a.At(2, 1);
    r.At(2, 2) = a.At(2, 2);
    return r;
}

void TMatrix3::Scale(float sx, float sy)
{
    TMatrix3 scale;
    // Example: Scale(2, 3) on an identity with translation (5, 7) gives rows (2, 0, 0), (0, 3, 0)
    // and (5, 7, 1).
    scale.At(0, 0) = sx;
    scale.At(1, 1) = sy;
    *this = Multiply(*this, scale);
}
