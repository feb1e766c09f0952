// The sky of a Skybox clear: "_Tex" (a cube map) seen along each pixel's
// view direction, tinted by "_Tint", drawn behind everything.
uniform samplerCube _Tex;
uniform vec4 _Tint;

#pass Default
#pragma ztest always
#pragma zwrite off
#ifdef VERTEX
out vec3 v_direction;
void main() {
    // The full-screen quad's corners are already in clip space.
    vec4 farPoint = inverse(vurn_MatrixVP) * vec4(vurn_Vertex.xy, 1.0, 1.0);
    vec3 eye = (inverse(vurn_MatrixV) * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
    v_direction = farPoint.xyz / farPoint.w - eye;
    gl_Position = vec4(vurn_Vertex.xy, 1.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec3 v_direction;
void main() { vurn_FragColor = texture(_Tex, normalize(v_direction)) * _Tint; }
#endif
