// The flag that marks the health level on the bars: white fading out towards its
// outer edge (u 0), times "_Tint".
uniform vec4 _Tint;

#pass Default
#pragma blend alpha
#ifdef VERTEX
out float v_u;
void main() {
    v_u = vurn_UV0.x;
    gl_Position = vurn_MatrixVP * vurn_ObjectToWorld() * vec4(vurn_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
in float v_u;
void main() { vurn_FragColor = vec4(_Tint.rgb, _Tint.a * mix(0.3, 1.0, v_u)); }
#endif
