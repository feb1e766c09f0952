// The menu hints' dimming layer: the vertex colour everywhere but a spotlight, a box of half size
// "_Center".zw around "_Center".xy grown by "_Radius" with round corners. Positions are the
// dimming image's local space, which is its canvas's for a full-screen image.
uniform vec4 _Center;
uniform float _Radius;

#pass Default
#pragma blend alpha
#pragma zwrite off
#pragma ztest always
#ifdef VERTEX
out vec4 v_color;
out vec2 v_localPos;
void main() {
    v_color = vurn_Color;
    v_localPos = vurn_Vertex.xy;
    gl_Position = vurn_MatrixVP * vurn_ObjectToWorld() * vec4(vurn_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
in vec4 v_color;
in vec2 v_localPos;
void main() {
    vec2 outside = max(abs(_Center.xy - v_localPos) - _Center.zw, vec2(0.0));
    float d = length(outside);
    // A one-unit soft edge, so the closing spotlight does not crawl.
    float dim = smoothstep(_Radius - 1.0, _Radius, d);
    vec4 c = v_color;
    c.a *= dim;
    if (c.a <= 0.0) discard;
    vurn_FragColor = c;
}
#endif
