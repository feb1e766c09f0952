// Equaliser bars: "_Color" along the bar, shading to "_OutsideColor" at its
// ends (one object unit above or below the base line), alpha blended.
uniform vec4 _Color;
uniform vec4 _OutsideColor;

#pass Default
#pragma blend alpha
#ifdef VERTEX
out float v_height;
void main() {
    v_height = abs(vurn_Vertex.y);
    gl_Position = vurn_MatrixVP * vurn_ObjectToWorld() * vec4(vurn_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
in float v_height;
void main() { vurn_FragColor = mix(_Color, _OutsideColor, clamp(v_height, 0.0, 1.0)); }
#endif
