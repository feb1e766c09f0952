// Flat "_TintColor" times the vertex colour, alpha blended: the wheel's wedges
// share one material and take their colours from per-renderer property blocks.
uniform vec4 _TintColor;

#pass Default
#pragma blend alpha
#ifdef VERTEX
out vec4 v_color;
void main() {
    v_color = vurn_Color * _TintColor;
    gl_Position = vurn_MatrixVP * vurn_ObjectToWorld() * vec4(vurn_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
in vec4 v_color;
void main() { vurn_FragColor = v_color; }
#endif
