#pragma once
// The small affine matrix at the head of DrawParams: nine floats, row-major.
// Row 0 is the image's x axis, row 1 its y axis, row 2 the translation
// (tx, ty, 1). Only the lengths of rows 0 and 1 are drawn (as the scales).
class TMatrix3
{
public:
    TMatrix3() = default;

    static TMatrix3 Identity() { return TMatrix3(); }
    // R = A x B over the 2 x 2 part; R takes A's translation (B's plays no part).
    static TMatrix3 Multiply(const TMatrix3& a, const TMatrix3& b);
    // This matrix becomes itself x diag(sx, sy, 1).
    void Scale(float sx, float sy);

    float& At(int row, int column) { return m[row * 3 + column]; }
    float At(int row, int column) const { return m[row * 3 + column]; }
    float GetTx() const { return m[6]; }
    float GetTy() const { return m[7]; }
    void SetTranslation(float tx, float ty)
    {
        m[6] = tx;
        m[7] = ty;
    }

    float m[9] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};
};
