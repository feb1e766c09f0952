// The health bars along the track's outer edges. v runs 0 to 1 along the bar and is read
// as a health fraction: inside "_FullFillRange" (x to y) the remaining colour, inside
// "_FlashingFillRange" the colour of a recent loss, elsewhere the empty colour. u fades
// the bar's edge away from the track.
uniform vec4 _FullFillRange;
uniform vec4 _FlashingFillRange;
uniform vec4 _FullFillColor;
uniform vec4 _FlashingFillColor;
uniform vec4 _EmptyFillColor;

#pass Default
#pragma blend alpha
#ifdef VERTEX
out vec2 v_uv;
void main() {
    v_uv = vurn_UV0;
    gl_Position = vurn_MatrixVP * vurn_ObjectToWorld() * vec4(vurn_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_uv;
void main() {
    float h = v_uv.y;
    vec4 color = _EmptyFillColor;
    if (h >= _FullFillRange.x && h <= _FullFillRange.y) color = _FullFillColor;
    if (_FlashingFillRange.x < _FlashingFillRange.y && h >= _FlashingFillRange.x && h <= _FlashingFillRange.y) color = _FlashingFillColor;
    vurn_FragColor = vec4(color.rgb, color.a * mix(0.6, 1.0, v_uv.x));
}
#endif
